#include "recording/upload/FileUpload.h"

#include "core/Logger.h"

#include <QRandomGenerator>

#include <cmath>

namespace tolva {

namespace {

using Seconds = std::chrono::duration<double>;

constexpr Seconds firstDelay = 500ms;
constexpr Seconds longestDelay = 8s;
constexpr double delayGrowth = 3;
constexpr double jitter = 0.2;

} // namespace

Task<UploadOutcome> uploadWithRetry(RecordingUploadClient* client, FileUpload file, const Logger* logger,
                                    std::stop_token stop) {
    for (int attempt = 1;; ++attempt) {
        const auto sent = co_await client->uploadFile(file.recordingID, file.name, file.data, stop);
        if (sent)
            co_return UploadOutcome::arrived;
        const QString reason = sent.error().description();
        if (sent.error().isNotFound()) {
            logger->error("PUT " + file.name + ": the gateway has no such recording");
            co_return UploadOutcome::recordingGone;
        }
        if (sent.error().isRefusal()) {
            logger->error("PUT " + file.name + " rejected: " + reason);
            co_return UploadOutcome::failed;
        }
        logger->error(QString{"PUT %1 failed (attempt %2/%3): "}.arg(file.name).arg(attempt).arg(file.attempts) +
                      reason);
        if (attempt >= file.attempts)
            co_return UploadOutcome::outOfAttempts;
        co_await sleepFor(retryDelay(attempt), stop);
    }
}

std::chrono::milliseconds retryDelay(int attempt) {
    const Seconds delay = std::min(firstDelay * std::pow(delayGrowth, attempt - 1), longestDelay);
    const double factor = std::lerp(1 - jitter, 1 + jitter, QRandomGenerator::global()->generateDouble());
    return std::chrono::round<std::chrono::milliseconds>(delay * factor);
}

Error UploadError::missingFiles(qsizetype count) {
    return {QString{"Could not upload %1 recording file(s). The local recording has been kept."}.arg(count)};
}

Error UploadError::incomplete() {
    return {"Recording upload did not complete. The local recording has been kept."};
}

} // namespace tolva
