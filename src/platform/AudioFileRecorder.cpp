#include "platform/AudioFileRecorder.h"

#include "core/Files.h"
#include "platform/SerialWorker.h"
#include "platform/media/MediaPlugin.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <atomic>
#include <cmath>

namespace tolva {
namespace {

constexpr AudioFormat speech{.sampleRate = 16'000, .channels = 1};
constexpr int speechBitrate = 32'000;
constexpr auto meterWindow = 50ms;
constexpr float silenceInDecibels = -160;

SerialWorker& encoder() {
    static SerialWorker& worker = SerialWorker::create();
    return worker;
}

} // namespace

/// The file, which only the encoder's thread touches. It is opened by the first sound and keeps its first failure.
class AudioFileRecorder::File {
public:
    File(QString path, std::function<void(Error)> onFailure)
        : m_path(std::move(path)), m_onFailure(std::move(onFailure)) {}

    void append(std::span<const float> samples) {
        if (!m_outcome)
            return;
        m_outcome = open();
        if (m_outcome)
            m_outcome = m_writer->append(samples);
        if (!m_outcome)
            m_onFailure(m_outcome.error());
    }

    Result<> finish() {
        if (m_outcome)
            m_outcome = open();
        if (m_outcome)
            m_outcome = m_writer->finish();
        m_writer.reset();
        return m_outcome;
    }

    void remove() {
        m_writer.reset();
        QFile::remove(m_path);
    }

private:
    Result<> open() {
        if (m_writer)
            return {};
        const auto plugin = MediaPlugin::load();
        if (!plugin)
            return plugin.error();
        if (auto folder = Files::makeDirectory(QFileInfo{m_path}.absolutePath()); !folder)
            return folder;
        if (QFile file{m_path}; !file.open(QIODevice::WriteOnly, Files::privateFile))
            return Error{"Can't record audio. " + file.errorString()};
        auto writer = (*plugin)->makeAudioFileWriter(m_path, speech, speechBitrate);
        if (!writer)
            return Error{"Can't record audio. " + writer.error().description()};
        m_writer = *std::move(writer);
        return {};
    }

    QString m_path;
    std::function<void(Error)> m_onFailure;
    std::unique_ptr<AudioFileWriter> m_writer;
    Result<> m_outcome;
};

/// Fed on the sound server's thread, and read on any.
class AudioFileRecorder::Meter {
public:
    void add(std::span<const float> samples) {
        for (const float sample : samples) {
            m_energy += sample * sample;
            if (++m_count < speech.framesIn(meterWindow))
                continue;
            m_decibels = std::max(10 * std::log10(m_energy / static_cast<float>(m_count)), silenceInDecibels);
            m_energy = 0;
            m_count = 0;
        }
    }

    float decibels() const { return m_decibels; }

private:
    float m_energy = 0;
    int m_count = 0;
    std::atomic<float> m_decibels = silenceInDecibels;
};

AudioFileRecorder::AudioFileRecorder(const QString& path) : m_meter(std::make_unique<Meter>()) {
    m_file = std::make_shared<File>(path, [self = QPointer{this}](const Error& error) {
        onMainThread([self, error] {
            if (self)
                emit self->failed(error);
        });
    });
    m_capture = std::make_unique<AudioCapture>(speech, [this, &worker = encoder()](AudioChunk chunk) {
        m_meter->add(chunk.samples);
        worker.post([file = m_file, samples = std::move(chunk.samples)] { file->append(samples); });
    });
    connect(m_capture.get(), &AudioCapture::interrupted, this, &AudioFileRecorder::failed, Qt::QueuedConnection);
}

AudioFileRecorder::~AudioFileRecorder() {
    m_capture.reset();
    if (!m_isFinished)
        encoder().post([file = m_file] { file->remove(); });
}

Task<Result<QString>> AudioFileRecorder::start(std::optional<QString> deviceUID, std::stop_token stop) {
    return m_capture->startMicrophone(std::move(deviceUID), std::move(stop));
}

float AudioFileRecorder::averagePower() const {
    return m_meter->decibels();
}

Task<Result<>> AudioFileRecorder::finish(std::stop_token stop) {
    m_capture.reset();
    const auto complete = [file = m_file] { return file->finish(); };
    Result<> outcome = co_await encoder().run(complete, stop);
    m_isFinished = static_cast<bool>(outcome);
    co_return outcome;
}

} // namespace tolva
