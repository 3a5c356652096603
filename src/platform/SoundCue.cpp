#include "platform/SoundCue.h"

#include "core/Logger.h"
#include "platform/CueSynthesis.h"
#include "platform/pulse/Context.h"

#include <map>

namespace tolva {
namespace {

const Logger logger{"SoundCue"};

constexpr pa_sample_spec format{PA_SAMPLE_FLOAT32NE, cueSampleRate, 1};
constexpr std::chrono::microseconds latency = 50ms;
/// Several times the longest cue.
constexpr auto longestWait = 2s;

/// Plays one cue. The stream exists only while it sounds, so that the output can go back to sleep.
class Player {
public:
    explicit Player(SoundCue cue) : m_samples(synthesize(cue)) {}

    /// `onEnd`, if any, is called on the server's thread once the cue has been played out or has failed.
    void restart(pa_context* context, std::function<void()> onEnd) {
        if (onEnd)
            m_onEnd.push_back(std::move(onEnd));
        // A stream that is still being set up cannot be closed, and is about to play from the start anyway.
        if (m_stream && pulse::api().stream_get_state(m_stream) == PA_STREAM_CREATING)
            return;
        stop();
        m_stream = pulse::api().stream_new(context, "Sound cue", &format, nullptr);
        if (!m_stream)
            return end();
        pulse::api().stream_set_state_callback(
            m_stream, [](pa_stream*, void* player) { static_cast<Player*>(player)->handleState(); }, this);
        constexpr auto serverDefault = std::numeric_limits<uint32_t>::max();
        const pa_buffer_attr buffering{.maxlength = serverDefault,
                                       .tlength =
                                           static_cast<uint32_t>(pulse::api().usec_to_bytes(latency.count(), &format)),
                                       .prebuf = serverDefault,
                                       .minreq = serverDefault,
                                       .fragsize = serverDefault};
        if (pulse::api().stream_connect_playback(m_stream, nullptr, &buffering, PA_STREAM_ADJUST_LATENCY, nullptr,
                                                 nullptr) < 0)
            end();
    }

private:
    void handleState() {
        const pa_stream_state_t state = pulse::api().stream_get_state(m_stream);
        if (state == PA_STREAM_READY) {
            pulse::api().stream_write(m_stream, m_samples.data(), m_samples.size() * sizeof(float), nullptr, 0,
                                      PA_SEEK_RELATIVE);
            // The server answers once the output has taken the last sample, which is when its monitor hears it.
            m_drain = pulse::api().stream_drain(
                m_stream, [](pa_stream*, int, void* player) { static_cast<Player*>(player)->end(); }, this);
        } else if (!PA_STREAM_IS_GOOD(state)) {
            const int error = pulse::api().context_errno(pulse::api().stream_get_context(m_stream));
            logger.error(QString("Failed to play a sound cue: %1").arg(pulse::api().strerror(error)));
            end();
        }
    }

    void end() {
        stop();
        for (const auto& onEnd : std::exchange(m_onEnd, {}))
            onEnd();
    }

    void stop() {
        if (m_drain) {
            pulse::api().operation_cancel(m_drain);
            pulse::api().operation_unref(std::exchange(m_drain, nullptr));
        }
        if (!m_stream)
            return;
        pulse::api().stream_set_state_callback(m_stream, nullptr, nullptr);
        pulse::api().stream_disconnect(m_stream);
        pulse::api().stream_unref(std::exchange(m_stream, nullptr));
    }

    std::vector<float> m_samples;
    pa_stream* m_stream = nullptr;
    pa_operation* m_drain = nullptr;
    std::vector<std::function<void()>> m_onEnd;
};

/// In a job of the sound server's context.
void restart(pulse::Context& server, SoundCue cue, std::function<void()> onEnd) {
    // Never destroyed: a cue may still be sounding while the process exits.
    static auto* players = new std::map<SoundCue, Player>;
    players->try_emplace(cue, cue).first->second.restart(server.get(), std::move(onEnd));
}

} // namespace

void play(SoundCue cue) {
    pulse::Context::shared().post([cue](pulse::Context& server) { restart(server, cue, {}); });
}

Task<> playToEnd(SoundCue cue, std::stop_token stop) {
    const Completion<> played;
    // A server that stalls must not hold up what waits for the cue.
    QTimer::singleShot(longestWait, qApp, [played] { played.resolve(); });
    const bool isConnected = co_await pulse::Context::shared().run(
        [cue, played](pulse::Context& server) {
            restart(server, cue, [played] { onMainThread([played] { played.resolve(); }); });
            return true;
        },
        stop);
    if (isConnected)
        co_await played.wait(stop);
}

} // namespace tolva
