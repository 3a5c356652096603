#include "recording/upload/RemoteHLSSink.h"

#include "core/Files.h"
#include "core/Logger.h"
#include "recording/RecordingFolder.h"

#include <QDir>

namespace tolva {

namespace {

const Logger logger{"RemoteHLSSink"};

} // namespace

RemoteHLSSink::RemoteHLSSink(std::unique_ptr<LocalHLSSink> local, RecordingUploadClient& client, Mint mint)
    : m_local(std::move(local)), m_client(client), m_mint(std::move(mint)) {}

Result<> RemoteHLSSink::write(const RecordingSegment& segment) {
    Result<> stored = m_local->write(segment);
    enqueue(std::bind_front(&RemoteHLSSink::uploadLive, this, segment.index));
    return stored;
}

void RemoteHLSSink::writePosters(const Posters& posters) {
    QStringList written;
    for (const auto& [name, jpeg] : {std::pair{RecordingFolder::posterName, posters.poster},
                                     std::pair{RecordingFolder::socialPosterName, posters.socialCard}}) {
        if (const auto stored = Files::writeAtomically(m_local->directory() + '/' + name, jpeg))
            written << name;
        else
            logger.error(QString{"Poster write failed for %1: %2"}.arg(name, stored.error().description()));
    }
    enqueue(std::bind_front(&RemoteHLSSink::uploadAll, this, written, FileUpload::liveAttempts));
}

void RemoteHLSSink::finish(double duration) {
    m_local->finish(duration);
    m_isFolderComplete = true;
    enqueue(std::bind_front(&RemoteHLSSink::complete, this, duration));
}

void RemoteHLSSink::fail(const Error& error) {
    m_local->fail(error);
    enqueue(std::bind_front(&RemoteHLSSink::failRemote, this));
}

Task<Result<>> RemoteHLSSink::waitForCompletion(std::stop_token stop) const {
    co_return co_await m_completion.wait(stop);
}

void RemoteHLSSink::enqueue(Step step) {
    onMainThread([weak = weak_from_this(), step = std::move(step)] {
        if (const auto self = weak.lock(); self && self->m_steps)
            self->m_steps->add(step);
    });
}

Task<> RemoteHLSSink::uploadAll(QStringList names, int attempts, std::stop_token stop) {
    for (const QString& name : std::as_const(names))
        note(name, co_await upload(name, attempts, std::nullopt, stop));
}

/// The playlist goes as it was with this segment: by its turn, the folder's may name segments that wait behind it. It
/// goes only while every segment before has arrived too, as a viewer would stop at one that is missing.
Task<> RemoteHLSSink::uploadLive(int index, std::stop_token stop) {
    const QString segment = RecordingFolder::segmentName(index);
    const UploadOutcome outcome = co_await upload(segment, FileUpload::liveAttempts, std::nullopt, stop);
    note(segment, outcome);
    if (outcome != UploadOutcome::arrived || index != m_arrivedInOrder)
        co_return;
    ++m_arrivedInOrder;
    if (index == 0) // A player gives up on a playlist that names no segment.
        co_return;
    const QString playlist = RecordingFolder::playlistName;
    note(playlist, co_await upload(playlist, FileUpload::liveAttempts, m_local->livePlaylist(index), stop));
}

void RemoteHLSSink::note(const QString& name, UploadOutcome outcome) {
    if (outcome == UploadOutcome::outOfAttempts && m_local->currentStats().isFinished)
        m_isSkipping = true;
    if (outcome == UploadOutcome::arrived)
        m_unconfirmed.removeAll(name);
    else if (!m_unconfirmed.contains(name))
        m_unconfirmed << name;
}

Task<UploadOutcome> RemoteHLSSink::upload(QString name, int attempts, std::optional<QByteArray> data,
                                          std::stop_token stop) {
    const auto recording = co_await m_mint.wait(stop);
    if (!recording || m_isSkipping)
        co_return UploadOutcome::failed;
    if (!data) {
        if (auto stored = co_await inBackground(std::bind_front(Files::read, m_local->directory() + '/' + name), stop))
            data = std::move(*stored);
    }
    if (m_isDiscarded)
        co_return UploadOutcome::failed;
    if (!data) {
        logger.error("Missing local file for upload: " + name);
        co_return UploadOutcome::failed;
    }
    co_return co_await uploadWithRetry(&m_client, {recording->id, name, *data, attempts}, &logger, stop);
}

Task<> RemoteHLSSink::complete(double duration, std::stop_token stop) {
    m_completion.resolve(co_await finishUpload(duration, stop));
}

Task<Result<>> RemoteHLSSink::finishUpload(double duration, std::stop_token stop) {
    const auto recording = co_await m_mint.wait(stop);
    if (!recording) // What cut the take short matters more to the user than the missing gateway.
        co_return m_local->currentFailure().value_or(Error{recording.error().description()});

    if (!m_isDiscarded)
        co_await sweepUnconfirmed(stop);
    if (auto obstacle = obstacleToFinishing()) {
        co_await failRemote(stop);
        co_return *obstacle;
    }

    const LocalHLSSink::Stats stats = m_local->currentStats();
    const auto finished =
        co_await m_client.finish(recording->id, duration, stats.segmentCount, stats.bytesWritten, stop);
    if (finished)
        co_return {};
    logger.error("finish failed: " + finished.error().description());
    co_return Error{finished.error().description()};
}

/// The final playlist goes last, as it names all the others.
Task<> RemoteHLSSink::sweepUnconfirmed(std::stop_token stop) {
    m_isSkipping = false;
    QStringList names = m_unconfirmed;
    names.removeAll(RecordingFolder::playlistName);
    if (!names.isEmpty())
        logger.info(QString{"Sweeping %1 unuploaded file(s)"}.arg(names.size()));
    if (m_local->currentStats().segmentCount > 0)
        names << RecordingFolder::playlistName;
    return uploadAll(names, FileUpload::finalAttempts, std::move(stop));
}

std::optional<Error> RemoteHLSSink::obstacleToFinishing() const {
    if (m_isDiscarded)
        return UploadError::incomplete();
    if (auto failure = m_local->currentFailure())
        return failure;
    if (!m_unconfirmed.isEmpty())
        return UploadError::missingFiles(m_unconfirmed.size());
    if (m_local->currentStats().segmentCount < 1 ||
        !QDir{m_local->directory()}.exists(RecordingFolder::initSegmentName))
        return UploadError::incomplete();
    return std::nullopt;
}

Task<> RemoteHLSSink::failRemote(std::stop_token stop) {
    if (const auto recording = co_await m_mint.wait(stop))
        std::ignore = co_await m_client.fail(recording->id, stop);
}

} // namespace tolva
