#include "recording/TakeEncoder.h"

#include "core/Logger.h"
#include "platform/media/MediaPlugin.h"
#include "recording/RecorderError.h"

#include <cmath>

namespace tolva {
namespace {

const Logger logger{"Recorder"};

/// A second, less what a timer may be early by.
constexpr auto longestStill = 950ms;

} // namespace

Result<> TakeEncoder::open(const RecordingSettings& settings, QSize outputSize) {
    m_audioSource = settings.audioSource;
    m_outputSize = outputSize;
    if (!m_plugin) {
        const auto plugin = MediaPlugin::load();
        if (!plugin)
            return RecorderError::writerSetupFailed(plugin.error());
        m_plugin = *plugin;
    }

    const SegmentWriter::Format format{
        .codec = settings.codec,
        .size = outputSize,
        .frameRate = settings.frameRate,
        .videoBitrate = settings.videoBitrate(outputSize.width(), outputSize.height()),
        .segmentInterval = std::chrono::round<SegmentWriter::Time>(settings.segmentSeconds * 1s),
        .audio = m_audioSource == RecordingSettings::AudioSource::none ? std::nullopt : std::optional{audioFormat},
        .audioBitrate = RecordingSettings::audioBitrate};
    auto writer = m_plugin->makeSegmentWriter(format, std::bind_front(&TakeEncoder::handleSegment, this));
    if (!writer)
        return RecorderError::writerSetupFailed(writer.error());
    m_writer = *std::move(writer);
    return {};
}

void TakeEncoder::handleVideo(const ScreenFrame& frame) {
    const bool isFirst = !m_timeline;
    if (isFirst)
        m_timeline.emplace(frame.time);
    if (!isWriting())
        return;
    m_lastVideoTime = m_timeline->placeOf(frame.time);
    check(m_writer->appendVideo(frame.image, m_lastVideoTime));
    if (!isFirst)
        return;
    if (const auto posters =
            makePosters(frame.image.scaled(m_outputSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))) {
        m_sink->writePosters(*posters);
        m_listener.onPosters(*posters);
    }
}

void TakeEncoder::handleAudio(const AudioChunk& chunk) {
    if (!isWriting() || !m_timeline->contains(chunk.time))
        return;
    ++m_audioBuffersSeen;
    for (const float sample : chunk.samples)
        m_audioPeak = std::max(m_audioPeak, std::abs(sample));

    // Refused sound leaves a moment of silence, which is no reason to end the take. The statistics count the rest.
    const Result<> appended = m_writer->appendAudio(chunk.samples, m_timeline->placeOf(chunk.time));
    if (appended)
        ++m_audioBuffersAppended;
    else if (m_audioBuffersSeen - m_audioBuffersAppended == 1)
        logger.error("Audio append rejected: " + appended.error().description());
}

void TakeEncoder::beat(Moment now) {
    if (!isWriting() || !m_timeline->contains(now) || m_timeline->placeOf(now) - m_lastVideoTime < longestStill)
        return;
    m_lastVideoTime = m_timeline->placeOf(now);
    check(m_writer->repeatVideo(m_lastVideoTime));
}

void TakeEncoder::setPaused(bool isPaused, Moment now) {
    if (m_timeline)
        m_timeline->setPaused(isPaused, now);
}

void TakeEncoder::fail(const Error& error) {
    if (std::exchange(m_hasFailed, true))
        return;
    m_sink->fail(error);
    m_listener.onFailure(error);
}

double TakeEncoder::finish(Moment now) {
    double duration = 0;
    if (isWriting()) {
        const Result<double> finished = m_writer->finish(m_timeline->placeOf(now));
        if (!finished)
            check(finished.error());
        else if (!m_isBroken)
            duration = *finished;
    }
    m_sink->finish(duration);
    logAudioStats();
    return duration;
}

std::shared_ptr<RecordingSink> TakeEncoder::close() {
    m_writer.reset();
    return std::move(m_sink);
}

void TakeEncoder::check(const Result<>& written) {
    if (written)
        return;
    m_isBroken = true;
    fail(RecorderError::writerFailed(written.error()));
}

void TakeEncoder::handleSegment(QByteArray data, std::optional<double> seconds) {
    if (m_isBroken) // A recording with a hole in it would not play.
        return;
    if (const auto stored = m_sink->write({m_segmentIndex++, std::move(data), seconds}); !stored) {
        m_isBroken = true;
        fail(stored.error());
    }
}

void TakeEncoder::logAudioStats() const {
    if (m_audioSource == RecordingSettings::AudioSource::none)
        return;
    const QString source = rawValue(m_audioSource);
    logger.info(QString{"Audio (%1): %2 buffers, %3 appended, peak %4 dBFS"}
                    .arg(source)
                    .arg(m_audioBuffersSeen)
                    .arg(m_audioBuffersAppended)
                    .arg(20 * std::log10(m_audioPeak), 0, 'f', 1));
    if (m_audioBuffersSeen > 0 && m_audioPeak == 0)
        logger.error(QString{"Audio track is digital silence — the %1 tap delivered no signal"}.arg(source));
}

} // namespace tolva
