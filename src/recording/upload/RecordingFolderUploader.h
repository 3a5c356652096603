#pragma once

#include "gateway/RecordingClient.h"

namespace tolva {

/// Uploads a recording folder as a new remote recording. It only reads the folder.
class RecordingFolderUploader {
public:
    explicit RecordingFolderUploader(RecordingClient& client) : m_client(client) {}

    /// `duration`, in seconds, is for a folder whose summary gives none.
    Task<Result<TolvaRecording>> upload(QString folder, double duration, std::stop_token stop) const;

private:
    struct Contents;

    static Result<Contents> readContents(const QString& folder, double fallbackDuration);
    Task<Result<TolvaRecording>> fill(QString recordingID, QString folder, Contents contents,
                                      std::stop_token stop) const;

    RecordingClient& m_client;
};

/// Why a kept folder cannot be uploaded.
namespace RetryError {

Error missingLocally(qsizetype count);
Error notARecording();

} // namespace RetryError

} // namespace tolva
