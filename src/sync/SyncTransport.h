#pragma once

#include "core/Async.h"
#include "sync/SyncRecords.h"

namespace tolva {

/// Why a cycle failed, with the sentence for the user.
struct SyncError {
    QString message;
    /// The gateway does not take this device for one of the account's.
    bool isSignInRequired = false;
    /// It refused the token, and the next request will carry a new one.
    bool mayPassWithNewToken = false;

    QString description() const { return message; }
};

template <class T = void>
using SyncResult = Result<T, SyncError>;

/// The two requests of the sync protocol.
class SyncTransport {
public:
    virtual ~SyncTransport() = default;

    virtual Task<SyncResult<TolvaSyncPullResponse>> pull(qint64 since, std::stop_token stop) = 0;
    virtual Task<SyncResult<TolvaSyncPushResponse>> push(QList<TolvaSyncItem> items, std::stop_token stop) = 0;
};

} // namespace tolva
