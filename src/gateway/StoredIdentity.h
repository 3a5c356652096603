#pragma once

#include "gateway/AccountRecords.h"
#include "gateway/SecretStore.h"

#include <QMap>

namespace tolva {

/// Who the installation is to one gateway.
struct GatewayIdentity {
    /// The base address of the gateway that issued the tokens.
    QString host = {};
    QString token = {};
    QString userId = {};

    // Only an account has these.
    QString refreshToken = {};
    QDateTime expiry = {};
    TolvaIdentityState profile = {};

    bool isAccount() const { return !refreshToken.isEmpty(); }
};

/// The identity, and its copy in the keyring. One operation at a time.
class StoredIdentity {
public:
    explicit StoredIdentity(SecretStore& secrets) : m_secrets(secrets) {}

    /// Empty until it has been loaded.
    const GatewayIdentity& value() const { return m_value; }

    /// Reads the keyring unless that has been done.
    Task<Result<>> load(std::stop_token stop);
    /// Loads an account if the keyring holds one, and forgets one that it no longer holds.
    Task<Result<>> reloadAccount(std::stop_token stop);

    /// Comes after a load, and takes effect at once. When the keyring fails, which is logged, the value lasts until
    /// quit.
    Task<> replace(GatewayIdentity identity, std::stop_token stop);

    /// Whether the value will be there at the next launch.
    Task<bool> isPersistent(std::stop_token stop);

private:
    using Items = QMap<QString, QByteArray>;

    Task<Result<>> save(Items items, std::stop_token stop);

    SecretStore& m_secrets;
    GatewayIdentity m_value;
    /// What the keyring is known to hold; none before it has been read.
    std::optional<Items> m_stored;
    bool m_hasUnsavedChanges = false;
};

} // namespace tolva
