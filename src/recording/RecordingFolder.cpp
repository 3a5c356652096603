#include "recording/RecordingFolder.h"

#include "core/Files.h"
#include "core/Logger.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace tolva {
namespace {

const Logger logger{"RecordingController"};

Result<> copyPlayer(const QDir& folder) {
    const auto page = Files::read(":/recording/player.html");
    if (page)
        return Files::writeAtomically(folder.filePath(RecordingFolder::playerName), *page);
    logger.error("player.html missing from the bundle");
    return {};
}

} // namespace

QString RecordingFolder::segmentName(int index) {
    return index == 0 ? initSegmentName : QString::asprintf("seg-%05d.m4s", index);
}

QString RecordingFolder::recordingsRoot() {
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return QDir{videos.isEmpty() ? QDir::homePath() : videos}.filePath("Tolva Recordings");
}

Result<QString> RecordingFolder::create(const QString& root, const QDateTime& start) {
    const QString plainPath = QDir{root}.filePath(QLocale::c().toString(start.toLocalTime(), "yyyy-MM-dd-HHmmss"));
    QString path = plainPath;
    for (int suffix = 2; QFileInfo::exists(path); ++suffix)
        path = plainPath + '-' + QString::number(suffix);

    Result<> outcome = Files::makeDirectory(path);
    if (outcome)
        outcome = copyPlayer(path);
    if (outcome)
        return path;
    QDir{}.rmdir(path);
    return outcome.error();
}

QString RecordingFolder::id(const QString& path) {
    return QFileInfo{path}.fileName();
}

Task<> RecordingFolder::remove(QString path, std::stop_token stop) {
    const auto removeAll = [path] {
        if (QDir::isAbsolutePath(path)) // An empty path would mean the working directory.
            QDir{path}.removeRecursively();
    };
    return inBackground(removeAll, std::move(stop));
}

} // namespace tolva
