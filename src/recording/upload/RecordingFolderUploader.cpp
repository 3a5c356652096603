#include "recording/upload/RecordingFolderUploader.h"

#include "core/Files.h"
#include "core/Logger.h"
#include "recording/RecordingFolder.h"
#include "recording/upload/FileUpload.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>

namespace tolva {

namespace {

const Logger logger{"RecordingRetry"};

QStringList segmentsNamedIn(const QByteArray& playlist) {
    QStringList names;
    for (const QByteArray& line : playlist.split('\n')) {
        if (const QByteArray name = line.trimmed(); !name.isEmpty() && !name.startsWith('#'))
            names << QString::fromUtf8(name);
    }
    return names;
}

/// In the order of their upload: the playlist comes after all that it names.
Result<QStringList> uploadableFiles(const QDir& folder) {
    using namespace RecordingFolder;
    const auto playlist = Files::read(folder.filePath(playlistName));
    const QStringList named = playlist ? segmentsNamedIn(*playlist) : QStringList{};
    const QStringList entries = folder.entryList(QDir::Files, QDir::Name);
    if (named.isEmpty() || !entries.contains(initSegmentName))
        return RetryError::notARecording();
    if (const auto missing = std::ranges::count_if(named, [&](const QString& name) { return !entries.contains(name); }))
        return RetryError::missingLocally(missing);

    QStringList files{initSegmentName};
    files << entries.filter(QRegularExpression{R"(\Aseg-[0-9]{5}\.m4s\z)"});
    for (const char* name : {metaName, socialPosterName, posterName, playlistName}) {
        if (entries.contains(name))
            files << name;
    }
    return files;
}

} // namespace

struct RecordingFolderUploader::Contents {
    QStringList files;
    double duration = 0;
    int segmentCount = 0;
    qint64 bytes = 0;
};

Result<RecordingFolderUploader::Contents> RecordingFolderUploader::readContents(const QString& folder,
                                                                                double fallbackDuration) {
    const QDir directory{folder};
    const auto files = uploadableFiles(directory);
    if (!files)
        return files.error();

    Contents contents{*files, fallbackDuration};
    for (const QString& name : *files) {
        contents.segmentCount += name.endsWith(".m4s");
        contents.bytes += QFileInfo{directory, name}.size();
    }
    if (const auto text = Files::read(directory.filePath(RecordingFolder::metaName))) {
        const QJsonObject meta = QJsonDocument::fromJson(*text).object();
        readField(meta, "segmentCount", contents.segmentCount);
        readField(meta, "bytes", contents.bytes);
        if (const double duration = meta["duration"].toDouble(); duration > 0)
            contents.duration = duration;
    }
    return contents;
}

Task<Result<TolvaRecording>> RecordingFolderUploader::upload(QString folder, double duration,
                                                             std::optional<QString> recordingID, Minted minted,
                                                             std::stop_token stop) const {
    const auto contents = co_await inBackground(std::bind_front(readContents, folder, duration), stop);
    if (!contents)
        co_return Error{contents.error()};
    const QString count = QString::number(contents->files.size());
    if (recordingID) {
        // It may even be finished already, when the answer to its finish never came: it is never failed from here.
        logger.info(QString{"Retrying %1 into %2: %3 file(s)"}.arg(RecordingFolder::id(folder), *recordingID, count));
        if (auto continued = co_await fill(*recordingID, folder, *contents, stop))
            co_return *std::move(continued);
        logger.info("The gateway no longer has " + *recordingID);
    }

    const auto recording = co_await m_client.mint({}, stop);
    if (!recording)
        co_return Error{recording.error().description()};
    minted(recording->id);
    logger.info(QString{"Retrying %1 as %2: %3 file(s)"}.arg(RecordingFolder::id(folder), recording->id, count));
    auto finished = co_await fill(recording->id, folder, *contents, stop);
    if (!finished)
        finished = UploadError::incomplete();
    if (!*finished)
        std::ignore = co_await m_client.fail(recording->id, stop);
    co_return *std::move(finished);
}

Task<std::optional<Result<TolvaRecording>>>
RecordingFolderUploader::fill(QString recordingID, QString folder, Contents contents, std::stop_token stop) const {
    // Every file is tried, so that the count tells one refused file from a gateway that took none. Once one has used
    // up its attempts, the gateway is down, and each file behind it gets one until one arrives.
    qsizetype failed = 0;
    int attempts = FileUpload::finalAttempts;
    for (const QString& name : std::as_const(contents.files)) {
        const auto data = co_await inBackground(std::bind_front(Files::read, folder + '/' + name), stop);
        const UploadOutcome outcome =
            data ? co_await uploadWithRetry(&m_client, {recordingID, name, *data, attempts}, &logger, stop)
                 : UploadOutcome::failed;
        if (outcome == UploadOutcome::recordingGone)
            co_return std::nullopt;
        if (outcome == UploadOutcome::outOfAttempts)
            attempts = 1;
        else if (outcome == UploadOutcome::arrived)
            attempts = FileUpload::finalAttempts;
        failed += outcome != UploadOutcome::arrived;
    }
    if (failed > 0)
        co_return UploadError::missingFiles(failed);

    auto finished =
        co_await m_client.finish(recordingID, contents.duration, contents.segmentCount, contents.bytes, stop);
    if (!finished && finished.error().isNotFound())
        co_return std::nullopt;
    if (!finished)
        co_return Error{finished.error().description()};
    co_return *finished;
}

Error RetryError::missingLocally(qsizetype count) {
    return {QString{"%1 file(s) are missing from the local recording, so it cannot be uploaded."}.arg(count)};
}

Error RetryError::notARecording() {
    return {"This folder is not a complete recording any more."};
}

} // namespace tolva
