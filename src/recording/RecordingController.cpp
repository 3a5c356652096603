#include "recording/RecordingController.h"

#include "core/Logger.h"
#include "platform/ScreenPermission.h"
#include "recording/RecordingSounds.h"
#include "screenshots/desktop/DesktopIconsHider.h"
#include "screenshots/selector/RegionSelector.h"
#include "ui/Alert.h"

#include <QDeadlineTimer>

namespace tolva {

namespace {

const Logger logger{"RecordingController"};

/// How long quitting waits for a stopped take to complete its upload. A later launch waits for the quit a little
/// longer.
constexpr auto uploadPatienceAtQuit = 4s;
/// How long quitting waits for the last segment where the upload cannot go on.
constexpr auto folderPatienceAtQuit = 2s;

bool ensureScreenRecordingPermission() {
    if (ScreenPermission::request())
        return true;
    Alert{"Tolva needs Screen Recording access",
          "Tolva can record the screen only on an X11 desktop. Log in to an X11 session, then relaunch Tolva."}
        .show();
    return false;
}

} // namespace

RecordingController::RecordingController(RecordingClient& recordings, RecordingFinisher& finisher,
                                         RegionSelector& selector, DesktopIconsHider& desktopIcons)
    : m_recordings(recordings), m_finisher(finisher), m_selector(selector), m_desktopIcons(desktopIcons) {
    connect(&desktopIcons, &DesktopIconsHider::changed, this, &RecordingController::refreshIncludedWindows);
    connect(&m_camera, &CameraBubblePanel::shownChanged, this, &RecordingController::refreshIncludedWindows);
    connect(&m_camera, &CameraBubblePanel::shownChanged, this, &RecordingController::changed);
}

std::chrono::milliseconds RecordingController::elapsed() const {
    return m_take ? m_take->elapsed() : 0ms;
}

LocalHLSSink::Stats RecordingController::stats() const {
    return m_take ? m_take->stats() : LocalHLSSink::Stats{};
}

std::optional<RecordingRegion> RecordingController::currentRegion() const {
    return m_take ? std::optional{m_take->region()} : std::nullopt;
}

void RecordingController::start() {
    if ((m_state == State::idle || m_state == State::failed) && ensureScreenRecordingPermission())
        select(m_tasks.token());
}

void RecordingController::stop() {
    if (isRunning())
        finish(m_tasks.token());
}

void RecordingController::toggle() {
    if (m_state == State::recording)
        stop();
    else
        start();
}

void RecordingController::pause() {
    if (isRunning())
        m_take->setPaused(true);
}

void RecordingController::resume() {
    if (isRunning())
        m_take->setPaused(false);
}

void RecordingController::toggleCamera() {
    if (isCameraOn())
        m_camera.hide();
    else if (isCapturing())
        m_camera.show(m_take->region());
}

void RecordingController::discard() {
    if (!isRunning())
        return;
    endCapture();
    throwAway(m_tasks.token());
}

void RecordingController::startOver() {
    if (!isRunning())
        return;
    m_isSwapping = true;
    throwAway(m_tasks.token());
}

void RecordingController::finishForQuit(bool canWait) {
    if (!canWait) { // A stopped take is listed already.
        if (isRunning()) {
            m_take->completeFolder(folderPatienceAtQuit);
            m_finisher.keepForRetry(*m_take);
        }
        return;
    }
    if (isRunning())
        stop();
    if (m_state != State::finishing)
        return;
    // Not an event loop of its own: a later launch asks again and again for the quit, which would end it.
    const QDeadlineTimer deadline{uploadPatienceAtQuit};
    QTimer wake; // The wait for the next event ends at the deadline.
    wake.setSingleShot(true);
    wake.start(uploadPatienceAtQuit);
    while (m_state == State::finishing && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (m_state == State::finishing)
        logger.info("Quitting before the recording's upload completed");
}

Task<> RecordingController::select(std::stop_token stop) {
    setState(State::selecting);
    SegmentingRecorder::prewarm();
    const auto region = co_await m_selector.present(stop);
    if (!region) {
        setState(State::idle);
        co_return;
    }
    m_finisher.dismissCard();
    m_regionDim.show(*region);
    co_await begin(*region, stop);
}

Task<> RecordingController::begin(RecordingRegion region, std::stop_token stop) {
    m_take = std::make_unique<RecordingTake>(m_recordings, region);
    connect(m_take.get(), &RecordingTake::changed, this, &RecordingController::changed);
    connect(m_take.get(), &RecordingTake::failed, this, &RecordingController::stop);
    connect(m_take.get(), &RecordingTake::displayMoved, this, &RecordingController::followDisplay);
    setState(State::preparing);
    refreshIncludedWindows();

    // The system's sound, which the take may record, would begin with the cue.
    co_await RecordingSounds::playStart(stop);
    if (const Result<> started = co_await m_take->start(stop); !started)
        co_return co_await fail(started.error(), stop);
    setState(State::recording);
}

Task<> RecordingController::fail(Error error, std::stop_token stop) {
    logger.error("Recording failed: " + error.description());
    const auto take = std::move(m_take);
    m_regionDim.hide();
    m_camera.hide();
    m_failureMessage = error.description();
    setState(State::failed);
    co_await take->withdraw(stop);
}

Task<> RecordingController::finish(std::stop_token stop) {
    endCapture();
    co_await m_finisher.finish(m_take.get(), stop);
    m_take.reset();
    setState(State::idle);
}

Task<> RecordingController::throwAway(std::stop_token stop) {
    co_await m_take->discard(stop);
    const auto take = std::move(m_take);
    if (std::exchange(m_isSwapping, false))
        begin(take->region(), stop);
    else
        setState(State::idle);
    // Nothing else waits for the gateway, which may be slow or gone.
    co_await take->withdraw(stop);
}

void RecordingController::endCapture() {
    RecordingSounds::playStop();
    setState(State::finishing);
    m_regionDim.hide();
    m_camera.hide();
}

void RecordingController::followDisplay(QPoint offset) {
    if (!isCapturing())
        return;
    m_regionDim.moveBy(offset);
    m_camera.moveBy(offset);
    emit displayMoved(offset);
}

void RecordingController::refreshIncludedWindows() {
    if (!isCapturing() || !m_take)
        return;
    QList<WId> windows;
    if (const auto bubble = m_camera.windowNumber())
        windows << *bubble;
    for (const quint32 curtain : m_desktopIcons.curtainWindowNumbers())
        windows << curtain;
    m_take->setIncludedWindows(windows);
}

void RecordingController::setState(State state) {
    m_state = state;
    emit stateChanged();
    emit changed();
}

} // namespace tolva
