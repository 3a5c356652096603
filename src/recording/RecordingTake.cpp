#include "recording/RecordingTake.h"

#include "core/Logger.h"
#include "core/Memory.h"
#include "platform/Clipboard.h"
#include "platform/ImageEncoding.h"
#include "recording/RecordingFolder.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

namespace tolva {

namespace {

const Logger logger{"RecordingController"};

constexpr auto tickInterval = 250ms;
constexpr int posterSize = 480;
constexpr auto folderCheckInterval = 10ms;

} // namespace

RecordingTake::RecordingTake(RecordingClient& client, RecordingRegion region)
    : m_client(client), m_region(std::move(region)) {
    m_ticker.callOnTimeout(this, &RecordingTake::changed);
    mint(m_tasks.token());
}

RecordingTake::~RecordingTake() {
    if (m_sink)
        m_sink->close();
}

Task<> RecordingTake::mint(std::stop_token stop) {
    const auto recording = co_await m_client.mint({}, stop);
    if (!recording) {
        logger.error("Minting the recording failed: " + recording.error().description());
    } else {
        m_recordingID = recording->id;
        if (m_isLinkWanted) {
            m_shareLink = recording->shareUrl;
            copyToClipboard(*m_shareLink);
        }
        emit minted(recording->id);
    }
    m_mint.resolve(recording);
}

Task<Result<>> RecordingTake::start(std::stop_token stop) {
    const RecordingSettings settings = RecordingSettings::load();
    const auto folder = co_await inBackground(
        [now = QDateTime::currentDateTime()] {
            return RecordingFolder::create(RecordingFolder::recordingsRoot(), now);
        },
        stop);
    if (!folder)
        co_return Error{folder.error()};

    m_sink = std::make_shared<RemoteHLSSink>(std::make_unique<LocalHLSSink>(*folder), m_client, m_mint);
    m_recorder = std::make_unique<SegmentingRecorder>(settings, m_sink);
    m_recorder->setIncludedWindows(m_includedWindows);
    connect(m_recorder.get(), &SegmentingRecorder::failed, this, &RecordingTake::failed);
    connect(m_recorder.get(), &SegmentingRecorder::displayMoved, this, &RecordingTake::displayMoved);
    connect(m_recorder.get(), &SegmentingRecorder::postersMade, this,
            [this](const Posters& posters) { makeThumbnail(posters.poster, m_tasks.token()); });

    Result<> started = co_await m_recorder->start(m_region, stop);
    if (started)
        setClockRunning(true);
    else
        m_recorder.reset();
    co_return started;
}

Task<> RecordingTake::makeThumbnail(QByteArray poster, std::stop_token stop) {
    const auto image = co_await inBackground(std::bind_front(ImageEncoding::thumbnail, poster, posterSize), stop);
    m_poster = image.value_or(QImage{});
}

void RecordingTake::setPaused(bool isPaused) {
    if (std::exchange(m_isPaused, isPaused) == isPaused)
        return;
    m_recorder->setPaused(isPaused);
    setClockRunning(!isPaused);
    emit changed();
}

void RecordingTake::setIncludedWindows(const QList<WId>& windows) {
    m_includedWindows = windows;
    if (m_recorder)
        m_recorder->setIncludedWindows(windows);
}

Task<Result<QString>> RecordingTake::finish(std::stop_token stop) {
    co_await stopRecorder(stop);
    const Result<> uploaded = co_await m_sink->waitForCompletion(stop);
    // The last uploads came after the recorder gave its memory back. Nothing waits for this, not even a quit, which
    // may come right after: a task of its own would then be left unfinished.
    QThreadPool::globalInstance()->start(releaseFreeMemory);
    if (uploaded)
        co_return QString{m_shareLink.value()};
    co_await takeLinkBack(stop);
    co_return Error{uploaded.error()};
}

Task<> RecordingTake::discard(std::stop_token stop) {
    m_isLinkWanted = false;
    m_sink->markDiscarded();
    co_await stopRecorder(stop);
    co_await takeLinkBack(stop);
    co_await RecordingFolder::remove(directory(), stop);
}

Task<> RecordingTake::withdraw(std::stop_token stop) {
    if (stats().isFinished) { // Then the sink tells the gateway, after the upload that is under way.
        std::ignore = co_await m_sink->waitForCompletion(stop);
        co_return;
    }
    m_isLinkWanted = false;
    co_await takeLinkBack(stop);
    if (const auto recording = co_await m_mint.wait(stop))
        std::ignore = co_await m_client.fail(recording->id, stop);
}

void RecordingTake::completeFolder(std::chrono::milliseconds patience) {
    if (!m_recorder || !m_sink)
        return;
    // The recorder's thread writes the folder, and only telling this thread of it needs the event loop.
    stopRecorder(m_tasks.token());
    for (const QDeadlineTimer deadline{patience}; !m_sink->isFolderComplete() && !deadline.hasExpired();)
        QThread::msleep(folderCheckInterval.count());
}

Task<> RecordingTake::stopRecorder(std::stop_token stop) {
    m_isPaused = false;
    setClockRunning(false);
    co_await m_recorder->stop(stop);
    m_recorder.reset();
}

Task<> RecordingTake::takeLinkBack(std::stop_token stop) {
    if (const auto link = std::exchange(m_shareLink, std::nullopt))
        co_await clearClipboardIfHolding(*link, stop);
}

void RecordingTake::setClockRunning(bool isRunning) {
    m_clock.setRunning(isRunning);
    if (isRunning)
        m_ticker.start(tickInterval);
    else
        m_ticker.stop();
}

} // namespace tolva
