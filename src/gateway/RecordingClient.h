#pragma once

#include "core/Async.h"
#include "gateway/GatewayError.h"
#include "gateway/SharedFile.h"

namespace tolva {

/// What may be known of a recording before it begins.
struct RecordingDraft {
    std::optional<int> width = {};
    std::optional<int> height = {};
    std::optional<QString> title = {};
};

/// Creates remote recordings.
class RecordingMintClient {
public:
    virtual ~RecordingMintClient() = default;

    virtual Task<GatewayResult<TolvaRecording>> mint(RecordingDraft draft, std::stop_token stop) = 0;
};

/// Fills a remote recording and closes it.
class RecordingUploadClient {
public:
    virtual ~RecordingUploadClient() = default;

    /// Replaces an earlier file of that name.
    virtual Task<GatewayResult<>> uploadFile(QString recordingID, QString name, QByteArray data,
                                             std::stop_token stop) = 0;
    /// `duration` is in seconds.
    virtual Task<GatewayResult<TolvaRecording>> finish(QString recordingID, double duration, int segmentCount,
                                                       qint64 bytes, std::stop_token stop) = 0;
    virtual Task<GatewayResult<>> fail(QString recordingID, std::stop_token stop) = 0;
};

/// Both, for whoever uploads a recording from its start.
class RecordingClient : public RecordingMintClient, public RecordingUploadClient {};

} // namespace tolva
