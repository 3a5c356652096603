#pragma once

#include "core/Async.h"
#include "core/Result.h"

#include <QDateTime>

/// The folder of one take: a playable HLS presentation. Its name is the take's id on this machine.
namespace tolva::RecordingFolder {

inline constexpr const char* initSegmentName = "init.mp4";
inline constexpr const char* playlistName = "index.m3u8";
inline constexpr const char* metaName = "meta.json";
inline constexpr const char* posterName = "poster.jpg";
inline constexpr const char* socialPosterName = "poster-og.jpg";
inline constexpr const char* playerName = "player.html";

/// "init.mp4" for 0, then "seg-00001.m4s" and so on.
QString segmentName(int index);

/// "Tolva Recordings" in the user's Videos folder, or in the home folder without one.
QString recordingsRoot();

/// Makes a new folder in `root` with the player page in it, and gives its path. It is named after the local time of
/// `start`, with "-2", "-3" and so on when that name is taken. Blocks.
Result<QString> create(const QString& root, const QDateTime& start);

/// The take's id: the name of its folder.
QString id(const QString& path);

/// Deletes the folder in the background, as far as that is possible.
Task<> remove(QString path, std::stop_token stop);

} // namespace tolva::RecordingFolder
