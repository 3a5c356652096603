#pragma once

#include "gateway/SyncIdentityProviding.h"
#include "gateway/TolvaAccountClient.h"

namespace tolva {

/// Who is signed in, and on which devices. Its operations return at once and outlive the view that started them.
class TolvaAccountModel : public SyncIdentityProviding {
    Q_OBJECT

public:
    using SignInOutcome = std::optional<TolvaSessionResponse>;

    TolvaAccountModel(TolvaAuthStore& auth, TolvaSignInFlow& signInFlow);

    const TolvaIdentityState& identity() const { return m_identity; }
    /// While a sign-in or a sign-out runs. Another is ignored until then.
    bool isWorking() const { return m_isWorking; }
    const std::optional<TolvaMergeSummary>& lastMerge() const { return m_lastMerge; }
    /// Why the last sign-in failed.
    const std::optional<QString>& lastError() const { return m_lastError; }
    /// What to tell a user whose sign-in will not outlast this run.
    const std::optional<QString>& sessionWarning() const { return m_sessionWarning; }

    /// The most recently used first.
    const QList<TolvaDeviceSession>& devices() const { return m_devices; }
    bool isLoadingDevices() const { return m_isLoadingDevices; }
    const std::optional<QString>& devicesError() const { return m_devicesError; }

    /// Takes the identity from the keyring, without a request.
    Task<> refreshIdentity(std::stop_token stop);

    /// Gives nothing when it failed (see `lastError`), was declined or was ignored.
    Completion<SignInOutcome> signIn();
    void signOut();

    void loadDevices();
    /// Revoking the current device signs out.
    void revokeDevice(const TolvaDeviceSession& device);

    /// The account's picture, fetched once. Null when it has none, or it cannot be fetched.
    Task<QImage> avatar(std::stop_token stop);

    bool isSignedIn() const override { return m_identity.has_value(); }
    bool isSessionRestored() const override { return !m_didBeginSignIn; }
    Task<std::optional<QString>> currentUserId(std::stop_token stop) override;

signals:
    /// Anything above has another value.
    void changed();

private:
    Task<> runSignIn(Completion<SignInOutcome> outcome, std::stop_token stop);
    Task<> runSignOut(std::stop_token stop);
    Task<> runLoadDevices(std::stop_token stop);
    Task<> runRevoke(TolvaDeviceSession device, std::stop_token stop);
    void setIdentity(const TolvaIdentityState& identity);
    void beginWork();
    void endWork();

    TolvaAuthStore& m_auth;
    TolvaSignInFlow& m_signInFlow;
    TolvaAccountClient m_client;

    TolvaIdentityState m_identity;
    bool m_isWorking = false;
    bool m_didBeginSignIn = false;
    std::optional<TolvaMergeSummary> m_lastMerge;
    std::optional<QString> m_lastError;
    std::optional<QString> m_sessionWarning;
    QList<TolvaDeviceSession> m_devices;
    bool m_isLoadingDevices = false;
    std::optional<QString> m_devicesError;
    QString m_avatarAddress;
    QImage m_avatar;

    /// Counts the lookups of the devices and the sign-outs, each of which outdates an earlier lookup.
    int m_devicesGeneration = 0;
    TaskScope m_tasks;
};

} // namespace tolva
