#pragma once

#include "core/Debounce.h"
#include "gateway/SyncIdentityProviding.h"
#include "platform/WakeObserver.h"
#include "sync/SyncCycle.h"

namespace tolva {

/// Decides when a sync cycle runs, and tells how the last one went. While nobody is signed in it runs no timer and
/// sends nothing.
class TolvaSyncEngine : public QObject {
    Q_OBJECT

public:
    TolvaSyncEngine(SyncTransport& client, SyncIdentityProviding& account, QList<SyncProviding*> providers,
                    SyncLedgerStore& ledgerStore, SyncClock now = &QDateTime::currentDateTimeUtc);

    bool isSyncing() const { return m_isSyncing; }
    const std::optional<QDateTime>& lastSyncedAt() const { return m_lastSyncedAt; }
    /// Stays until a cycle succeeds or the account signs out.
    const std::optional<QString>& lastError() const { return m_lastError; }

    /// Call it at launch whether or not anyone is signed in: a store that has lost its content is dealt with here.
    void start();
    void stop();

    /// Starts a cycle unless nobody is signed in. While one is running, another follows it. The reason is for the
    /// log.
    void requestSync(const QString& reason);

signals:
    /// One of the three values above has another value.
    void changed();

private:
    void noteLocalChange(TolvaSyncCollection collection);
    void handleSignedInChange(bool isSignedIn);
    void startPolling();
    void stopWorking();
    Task<Result<>> forgetIfLost(SyncProviding* provider, std::stop_token stop);
    /// Runs cycles for as long as each leaves something for the next.
    Task<> runCycles(QString reason, std::stop_token stop);
    /// Whether another cycle should follow at once.
    Task<bool> runCycle(QString userId, QString reason, std::stop_token stop);
    Task<SyncResult<bool>> attempt(QString userId, QString reason, std::stop_token stop);

    SyncTransport& m_client;
    SyncIdentityProviding& m_account;
    SyncedStores m_stores;
    SyncLedgerStore& m_ledgerStore;
    SyncClock m_now;

    bool m_isInFlight = false;
    /// The reason of the first request that came while a cycle was running.
    std::optional<QString> m_requestedMeanwhile;
    UnsentEdits m_unsentEdits;
    bool m_isSyncing = false;
    std::optional<QDateTime> m_lastSyncedAt;
    std::optional<QString> m_lastError;
    /// The providers of which it is not yet certain that the ledger matches what their stores loaded.
    QList<SyncProviding*> m_unchecked;

    /// The context of every connection, from `start` until `stop`.
    std::optional<QObject> m_subscriptions;
    std::optional<WakeObserver> m_wakeObserver;
    QTimer m_poll;
    Debounce m_localChanges;
    TaskScope m_launchTasks;
    TaskScope m_cycle;
};

} // namespace tolva
