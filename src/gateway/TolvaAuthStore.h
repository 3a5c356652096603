#pragma once

#include "core/OperationQueue.h"
#include "gateway/GatewayConnection.h"
#include "gateway/StoredIdentity.h"
#include "gateway/TolvaSignInFlow.h"

#include <QObject>

namespace tolva {

inline constexpr ErrorWording accountErrors{"Tolva account error %1: %2", "account response"};

/// The installation's gateway identity and its tokens. It reads nothing and sends nothing until it is asked.
///
/// Its operations run one at a time, and cancelling ends only the wait: a renewal that was dropped halfway would lose
/// the new refresh token, and with it the sign-in.
class TolvaAuthStore : public QObject {
    Q_OBJECT

public:
    explicit TolvaAuthStore(GatewayConnection connection, SecretStore& secrets = SecretStore::keychain());

    const GatewayConnection& connection() const { return m_connection; }

    /// The account's token, renewed when it is about to expire; else the anonymous one, registered if there is none.
    /// An identity that another gateway issued is dropped first.
    Task<GatewayResult<Bearer>> token(std::stop_token stop);

    /// The gateway refused this token, so the next request gets another.
    void reportRejected(const QString& token);

    /// These two make no request.
    Task<TolvaIdentityState> currentProfile(std::stop_token stop);
    Task<std::optional<QString>> currentUserId(std::stop_token stop);

    /// No session when the user declined in the browser.
    Task<Result<std::optional<TolvaSessionResponse>>> signIn(TolvaSignInFlow& flow, QString deviceName,
                                                             std::stop_token stop);

    /// Clears the local session whatever the gateway answers.
    Task<> signOut(std::stop_token stop);

    /// False when the identity lasts only until quit, for want of a keyring.
    Task<bool> isPersistent(std::stop_token stop) { return m_identity.isPersistent(stop); }

signals:
    /// Also when a renewal brings a new profile, or the gateway has ended the session.
    void identityChanged(const tolva::TolvaIdentityState& identity);

private:
    Task<GatewayResult<Bearer>> obtainToken(std::stop_token stop);
    Task<GatewayResult<Bearer>> registerAnonymously(QUrl gateway, std::stop_token stop);
    Task<GatewayResult<Bearer>> renew(QUrl gateway, std::stop_token stop);
    Task<GatewayResult<TolvaSessionResponse>> redeem(SignInGrant grant, QString deviceName, std::stop_token stop);
    Task<> endSession(std::stop_token stop);
    Task<> replaceIdentity(GatewayIdentity identity, std::stop_token stop);

    GatewayConnection m_connection;
    StoredIdentity m_identity;
    QString m_rejectedToken;
    /// The latest lookup, which everyone who asks while it runs shares.
    std::optional<Completion<GatewayResult<Bearer>>> m_lookup;
    OperationQueue m_operations;
};

} // namespace tolva
