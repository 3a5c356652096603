#pragma once

#include "gateway/RecordingClient.h"

namespace tolva {

class Logger;

/// One file on its way into a remote recording.
struct FileUpload {
    /// Fewer while the take runs, as later segments are waiting.
    static constexpr int liveAttempts = 3;
    static constexpr int finalAttempts = 5;

    QString recordingID;
    QString name;
    QByteArray data;
    int attempts = finalAttempts;
};

/// What became of a `FileUpload`.
enum class UploadOutcome {
    arrived,
    /// For a reason of this file's own, so others may still arrive.
    failed,
    /// The gateway is out of reach or out of order, and the next file would take as long to fail.
    outOfAttempts,
    /// The gateway no longer has the recording, so no file of it can arrive.
    recordingGone,
};

/// Tries until the file has arrived, the gateway has refused it, or the attempts are used up.
Task<UploadOutcome> uploadWithRetry(RecordingUploadClient* client, FileUpload file, const Logger* logger,
                                    std::stop_token stop);

/// The wait after a failed attempt, which counts from 1. Random by a fifth, so that devices do not retry in step.
std::chrono::milliseconds retryDelay(int attempt);

/// Why a recording is not on the gateway.
namespace UploadError {

Error missingFiles(qsizetype count);
Error incomplete();

} // namespace UploadError

} // namespace tolva
