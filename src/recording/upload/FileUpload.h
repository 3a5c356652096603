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

/// Tries until the file has arrived, the gateway has refused it, or the attempts are used up. Says whether it arrived.
Task<bool> uploadWithRetry(RecordingUploadClient* client, FileUpload file, const Logger* logger, std::stop_token stop);

/// The wait after a failed attempt, which counts from 1. Random by a fifth, so that devices do not retry in step.
std::chrono::milliseconds retryDelay(int attempt);

/// Why a recording is not on the gateway.
namespace UploadError {

Error missingFiles(qsizetype count);
Error incomplete();

} // namespace UploadError

} // namespace tolva
