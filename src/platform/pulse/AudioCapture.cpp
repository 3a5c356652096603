#include "platform/AudioCapture.h"

#include "platform/AudioInputDevices.h"
#include "platform/pulse/Context.h"

#include <QPointer>

#include <cstring>

namespace tolva {
namespace {

constexpr std::chrono::microseconds chunkLength = 20ms;

// Left to itself, the server would move the stream of an unplugged device to any other, without a word.
constexpr auto streamFlags =
    static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING |
                                   PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_NOT_MONOTONIC);

Task<std::optional<AudioInputDevice>> chooseInput(std::optional<QString> deviceUID, std::stop_token stop) {
    const QList<AudioInputDevice> inputs = co_await AudioInputDevices::list(stop);
    if (inputs.isEmpty())
        co_return std::nullopt;
    auto chosen = std::ranges::find(inputs, deviceUID, &AudioInputDevice::uid);
    if (chosen == inputs.end())
        chosen =
            std::ranges::find(inputs, co_await AudioInputDevices::defaultInputDeviceID(stop), &AudioInputDevice::uid);
    // The default source may be the monitor of an output, which is no microphone.
    co_return AudioInputDevice{chosen == inputs.end() ? inputs.first() : *chosen};
}

} // namespace

/// The server's side of a capture. All but `silence` runs with the context locked.
class AudioCapture::Stream {
public:
    Stream(AudioFormat format, Output output) : m_format(format), m_output(std::move(output)) {}

    bool open(pulse::Context& server, const QString& source, std::function<void()> onLost) {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(m_format.sampleRate),
                                  static_cast<uint8_t>(m_format.channels)};
        m_stream = pulse::api().stream_new(server.get(), "Recording", &spec, nullptr);
        if (!m_stream)
            return false;
        pulse::api().stream_set_state_callback(
            m_stream, [](pa_stream*, void* self) { static_cast<Stream*>(self)->handleState(); }, this);
        pulse::api().stream_set_read_callback(
            m_stream, [](pa_stream*, size_t, void* self) { static_cast<Stream*>(self)->read(); }, this);

        const pa_buffer_attr buffering{
            .maxlength = std::numeric_limits<uint32_t>::max(),
            .fragsize = static_cast<uint32_t>(pulse::api().usec_to_bytes(chunkLength.count(), &spec))};
        if (pulse::api().stream_connect_record(m_stream, source.toUtf8().constData(), &buffering, streamFlags) == 0)
            server.waitUntil([this] { return !m_stream || isReady(); });
        if (!isReady()) {
            close();
            return false;
        }
        m_onLost = std::move(onLost);
        return true;
    }

    void close() {
        m_onLost = {};
        if (!m_stream)
            return;
        pulse::api().stream_set_state_callback(m_stream, nullptr, nullptr);
        pulse::api().stream_set_read_callback(m_stream, nullptr, nullptr);
        pulse::api().stream_disconnect(m_stream);
        pulse::api().stream_unref(std::exchange(m_stream, nullptr));
    }

    void silence() {
        const std::lock_guard locked{m_outputMutex};
        m_output = {};
    }

private:
    bool isReady() const { return m_stream && pulse::api().stream_get_state(m_stream) == PA_STREAM_READY; }

    void handleState() {
        if (!PA_STREAM_IS_GOOD(pulse::api().stream_get_state(m_stream))) {
            if (m_onLost)
                onMainThread(m_onLost);
            close();
        }
        pulse::Context::shared().notify();
    }

    void read() {
        const void* data = nullptr;
        size_t size = 0;
        while (pulse::api().stream_peek(m_stream, &data, &size) == 0 && size > 0) {
            AudioChunk chunk{QList<float>(static_cast<qsizetype>(size / sizeof(float))),
                             std::chrono::steady_clock::now() - ageOfUnreadSound()};
            if (data) // Otherwise the server lost this stretch.
                std::memcpy(chunk.samples.data(), data, size);
            pulse::api().stream_drop(m_stream);

            const std::lock_guard locked{m_outputMutex};
            if (m_output)
                m_output(std::move(chunk));
        }
    }

    std::chrono::microseconds ageOfUnreadSound() const {
        pa_usec_t latency = 0;
        int isAhead = 0; // An output's monitor has the sound before the speakers do.
        if (pulse::api().stream_get_latency(m_stream, &latency, &isAhead) < 0)
            latency = pulse::api().bytes_to_usec(pulse::api().stream_readable_size(m_stream),
                                                 pulse::api().stream_get_sample_spec(m_stream));
        const std::chrono::microseconds age{latency};
        return isAhead ? -age : age;
    }

    AudioFormat m_format;
    pa_stream* m_stream = nullptr;
    std::function<void()> m_onLost;
    std::mutex m_outputMutex;
    Output m_output;
};

AudioCapture::AudioCapture(AudioFormat format, Output output)
    : m_stream(std::make_shared<Stream>(format, std::move(output))) {}

AudioCapture::~AudioCapture() {
    m_stream->silence();
    // Without a server the job is skipped, but then the stream has failed and closed itself.
    pulse::Context::shared().post([stream = m_stream](pulse::Context&) { stream->close(); });
}

Task<Result<QString>> AudioCapture::startMicrophone(std::optional<QString> deviceUID, std::stop_token stop) {
    const auto input = co_await chooseInput(std::move(deviceUID), stop);
    if (!input)
        co_return Error{"No microphone is available."};
    const auto onLost = [this] { emit interrupted({"The microphone was disconnected."}); };
    if (!co_await open(input->uid, onLost, stop))
        co_return Error{QString{"Can't capture from %1."}.arg(input->name)};
    co_return QString{input->name};
}

Task<Result<>> AudioCapture::startSystemAudio(std::stop_token stop) {
    const auto onLost = [this] { reopenSystemAudio(m_tasks.token()); };
    if (!co_await open("@DEFAULT_MONITOR@", onLost, stop))
        co_return Error{"The system's audio can't be captured."};
    co_return Result<>{};
}

Task<> AudioCapture::reopenSystemAudio(std::stop_token stop) {
    if (const auto reopened = co_await startSystemAudio(stop); !reopened)
        emit interrupted(reopened.error());
}

Task<bool> AudioCapture::open(QString source, std::function<void()> onLost, std::stop_token stop) {
    const auto whileAlive = [self = QPointer{this}, onLost = std::move(onLost)] {
        if (self)
            onLost();
    };
    return pulse::Context::shared().run(
        [stream = m_stream, source, whileAlive](pulse::Context& server) {
            return stream->open(server, source, whileAlive);
        },
        std::move(stop));
}

} // namespace tolva
