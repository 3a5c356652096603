#pragma once

#include "core/Async.h"

#include <QObject>

namespace tolva {

/// What sync needs to know of the account.
class SyncIdentityProviding : public QObject {
    Q_OBJECT

public:
    virtual bool isSignedIn() const = 0;

    /// Whether the session is one that an earlier run left in the keyring, and not a new sign-in.
    virtual bool isSessionRestored() const = 0;

    /// The user id of the current gateway identity.
    virtual Task<std::optional<QString>> currentUserId(std::stop_token stop) = 0;

signals:
    /// Once for each change.
    void signedInChanged(bool isSignedIn);
};

} // namespace tolva
