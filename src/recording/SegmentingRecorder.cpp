#include "recording/SegmentingRecorder.h"

#include "core/Logger.h"
#include "core/Memory.h"
#include "platform/SerialWorker.h"
#include "platform/media/MediaPlugin.h"
#include "recording/RecorderError.h"
#include "recording/TakeEncoder.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace tolva {
namespace {

const Logger logger{"Recorder"};

using AudioSource = RecordingSettings::AudioSource;
using Clock = std::chrono::steady_clock;

constexpr auto heartbeatInterval = 500ms;
constexpr int highestFrameRate = 240;

/// Shared by all takes, which follow one another.
SerialWorker& recorderThread() {
    static SerialWorker& worker = SerialWorker::create();
    return worker;
}

/// Calls a method of the encoder on the recorder's thread.
template <class Method, class... Arguments>
void post(const std::shared_ptr<TakeEncoder>& encoder, Method method, Arguments... arguments) {
    recorderThread().post(std::bind_front(method, encoder, std::move(arguments)...));
}

RecordingRegion wholePrimaryDisplay() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? RecordingRegion{displayID(*screen), {{}, screen->size()}, screen->devicePixelRatio()}
                  : RecordingRegion{};
}

} // namespace

SegmentingRecorder::SegmentingRecorder(RecordingSettings settings, std::shared_ptr<RecordingSink> sink)
    : m_settings(std::move(settings)) {
    keepHeapsTrimmed(); // Frames and segments pass through many threads.
    m_settings.frameRate = std::min(m_settings.frameRate, highestFrameRate);

    const auto onPosters = [self = QPointer{this}](const Posters& posters) {
        onMainThread([self, posters] {
            if (self)
                emit self->postersMade(posters);
        });
    };
    const auto onFailure = [self = QPointer{this}](const Error& error) {
        onMainThread([self, error] {
            if (self && self->m_state == State::capturing)
                emit self->failed(error);
        });
    };
    m_encoder = std::make_shared<TakeEncoder>(std::move(sink), TakeEncoder::Listener{onPosters, onFailure});
    m_heartbeat.setTimerType(Qt::PreciseTimer);
    m_heartbeat.callOnTimeout([this] { post(m_encoder, &TakeEncoder::beat, Clock::now()); });
}

SegmentingRecorder::~SegmentingRecorder() {
    endCapture();
    recorderThread().post([encoder = m_encoder] {
        onMainThread([sink = encoder->close()] {});
        releaseFreeMemory();
    });
}

void SegmentingRecorder::prewarm() {
    recorderThread().post([] { std::ignore = MediaPlugin::load(); }); // The start reports a failure.
}

Task<Result<>> SegmentingRecorder::start(std::optional<RecordingRegion> wanted, std::stop_token stop) {
    m_region = wanted.value_or(wholePrimaryDisplay());
    m_area = m_region.deviceRect();
    if (m_area.isEmpty())
        co_return RecorderError::noDisplay();
    watchDisplays();

    co_await startAudio(stop);
    const QSize size = m_settings.outputSize(m_area.size());
    Result<> outcome =
        co_await recorderThread().run(std::bind_front(&TakeEncoder::open, m_encoder, m_settings, size), stop);
    const QRect captured = m_area;
    if (outcome)
        outcome = co_await startVideo(stop);
    if (outcome && m_streamFailure)
        outcome = *m_streamFailure;
    if (!outcome) {
        endCapture();
        co_return outcome;
    }

    m_state = State::capturing;
    m_heartbeat.start(heartbeatInterval);
    logger.info(QString{"Recording %1x%2 @%3fps"}.arg(size.width()).arg(size.height()).arg(m_settings.frameRate));
    if (m_area != captured) // The display moved while the capture started.
        moveCapture(m_moves.restart());
    co_return outcome;
}

Task<> SegmentingRecorder::startAudio(std::stop_token stop) {
    if (m_settings.audioSource == AudioSource::none)
        co_return;
    m_audio = std::make_unique<AudioCapture>(TakeEncoder::audioFormat, [encoder = m_encoder](AudioChunk chunk) {
        post(encoder, &TakeEncoder::handleAudio, std::move(chunk));
    });
    // The picture so far is whole, and the writer fills the rest of the sound track with silence.
    connect(m_audio.get(), &AudioCapture::interrupted, this, [](const Error& error) {
        logger.error("Sound lost — recording the rest without audio: " + error.description());
    });

    if (m_settings.audioSource == AudioSource::system) {
        if (co_await m_audio->startSystemAudio(stop))
            co_return;
        logger.error("System audio unavailable — recording without audio");
    } else {
        if (co_await m_audio->startMicrophone(m_settings.microphoneDeviceID, stop))
            co_return;
        logger.error("Microphone access denied — recording without audio");
    }
    m_settings.audioSource = AudioSource::none;
    m_audio.reset();
}

Task<Result<>> SegmentingRecorder::startVideo(std::stop_token stop) {
    const ScreenCaptureStream::Configuration configuration{m_area, m_settings.frameRate, m_settings.showsCursor};
    m_stream = std::make_unique<ScreenCaptureStream>(configuration, [encoder = m_encoder](ScreenFrame frame) {
        post(encoder, &TakeEncoder::handleVideo, std::move(frame));
    });
    connect(m_stream.get(), &ScreenCaptureStream::failed, this, &SegmentingRecorder::handleStreamFailure);
    connect(m_stream.get(), &ScreenCaptureStream::displaysChanged, this, &SegmentingRecorder::followDisplay);
    m_stream->setIncludedWindows(m_includedWindows);
    m_stream->setPaused(m_isPaused);
    return m_stream->start(std::move(stop));
}

void SegmentingRecorder::watchDisplays() {
    // Displays that are added, removed or rearranged move the others on the desktop, and show the region elsewhere.
    const auto watch = [this](const QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &SegmentingRecorder::followDisplay);
    };
    std::ranges::for_each(QGuiApplication::screens(), watch);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watch](const QScreen* screen) {
        watch(screen);
        followDisplay();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &SegmentingRecorder::followDisplay);
}

void SegmentingRecorder::followDisplay() {
    if (m_state == State::stopping)
        return;
    const QRect area = m_region.deviceRect();
    if (area == m_area)
        return;
    // The picture would not fit the video's size, and another display must not be recorded in its place.
    if (area.size() != m_area.size())
        return handleStreamFailure(area.isEmpty() ? RecorderError::noDisplay() : RecorderError::displayResized());
    const QPoint offset = area.topLeft() - m_area.topLeft();
    m_area = area;
    emit displayMoved(offset);
    if (m_state == State::capturing)
        moveCapture(m_moves.restart());
}

Task<> SegmentingRecorder::moveCapture(std::stop_token stop) {
    logger.info(QString{"The display moved — recording at %1,%2"}.arg(m_area.x()).arg(m_area.y()));
    m_stream.reset();
    if (const Result<> started = co_await startVideo(std::move(stop)); !started)
        handleStreamFailure(started.error());
}

void SegmentingRecorder::handleStreamFailure(const Error& error) {
    if (m_state == State::stopping || m_streamFailure)
        return;
    m_streamFailure = error;
    logger.error("Stream stopped: " + error.description());
    if (m_state == State::capturing)
        post(m_encoder, &TakeEncoder::fail, error);
}

void SegmentingRecorder::setPaused(bool isPaused) {
    if (m_state != State::capturing)
        return;
    m_isPaused = isPaused;
    post(m_encoder, &TakeEncoder::setPaused, isPaused, Clock::now());
    m_stream->setPaused(isPaused);
}

void SegmentingRecorder::setIncludedWindows(const QList<WId>& windows) {
    m_includedWindows = windows;
    if (!m_stream)
        return;
    m_stream->setIncludedWindows(windows);
    logger.info(QString{"Content filter updated → %1 included window(s), ownApp=true"}.arg(windows.size()));
}

Task<double> SegmentingRecorder::stop(std::stop_token stop) {
    endCapture();
    return recorderThread().run(std::bind_front(&TakeEncoder::finish, m_encoder, Clock::now()), std::move(stop));
}

void SegmentingRecorder::endCapture() {
    m_state = State::stopping;
    m_moves.cancel();
    m_heartbeat.stop();
    m_stream.reset();
    m_audio.reset();
}

} // namespace tolva
