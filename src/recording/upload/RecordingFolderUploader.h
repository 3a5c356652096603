#pragma once

#include "gateway/RecordingClient.h"

namespace tolva {

/// Uploads a recording folder into the remote recording that it was meant for, or else into a new one. It only reads
/// the folder.
class RecordingFolderUploader {
public:
    /// Told of a new remote recording before any file goes into it.
    using Minted = std::function<void(const QString& recordingID)>;

    explicit RecordingFolderUploader(RecordingClient& client) : m_client(client) {}

    /// `duration`, in seconds, is for a folder whose summary gives none. The files go into `recordingID` unless the
    /// gateway no longer has it, as each replaces one of its name, and its link stays the same.
    Task<Result<TolvaRecording>> upload(QString folder, double duration, std::optional<QString> recordingID,
                                        Minted minted, std::stop_token stop) const;

private:
    struct Contents;

    static Result<Contents> readContents(const QString& folder, double fallbackDuration);
    /// None when the gateway no longer has the recording.
    Task<std::optional<Result<TolvaRecording>>> fill(QString recordingID, QString folder, Contents contents,
                                                     std::stop_token stop) const;

    RecordingClient& m_client;
};

/// Why a kept folder cannot be uploaded.
namespace RetryError {

Error missingLocally(qsizetype count);
Error notARecording();

} // namespace RetryError

} // namespace tolva
