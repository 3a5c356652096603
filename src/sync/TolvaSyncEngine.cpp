#include "sync/TolvaSyncEngine.h"

#include "core/Logger.h"

#include <QGuiApplication>
#include <QScopeGuard>

namespace tolva {
namespace {

const Logger logger{"TolvaSyncEngine"};

constexpr auto localChangeDelay = 3s;
constexpr auto pollInterval = 300s;

} // namespace

TolvaSyncEngine::TolvaSyncEngine(SyncTransport& client, SyncIdentityProviding& account, QList<SyncProviding*> providers,
                                 SyncLedgerStore& ledgerStore, SyncClock now)
    : m_client(client), m_account(account), m_stores(providers), m_ledgerStore(ledgerStore), m_now(std::move(now)),
      m_unchecked(providers), m_localChanges(localChangeDelay, [this] { requestSync("local change"); }) {
    m_poll.setTimerType(Qt::PreciseTimer);
    m_poll.callOnTimeout(this, [this] { requestSync("poll"); });
}

void TolvaSyncEngine::start() {
    if (m_subscriptions)
        return;
    const QObject* context = &m_subscriptions.emplace();
    for (SyncProviding* provider : m_stores.providers())
        forgetIfLost(provider, m_launchTasks.token());

    connect(&m_stores, &SyncedStores::localChange, context,
            [this](TolvaSyncCollection collection) { noteLocalChange(collection); });
    connect(&m_account, &SyncIdentityProviding::signedInChanged, context,
            [this](bool isSignedIn) { handleSignedInChange(isSignedIn); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, context, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            requestSync("app activated");
    });
    if (m_account.isSignedIn())
        startPolling();
    requestSync("launch");
}

void TolvaSyncEngine::stop() {
    m_subscriptions.reset();
    stopWorking();
}

void TolvaSyncEngine::requestSync(const QString& reason) {
    if (!m_account.isSignedIn())
        return;
    // An edit made during a cycle may have come after the push had looked at the stores.
    if (m_isInFlight)
        m_requestedMeanwhile = m_requestedMeanwhile.value_or(reason);
    else
        runCycles(reason, m_cycle.token());
}

void TolvaSyncEngine::noteLocalChange(TolvaSyncCollection collection) {
    if (!m_account.isSignedIn())
        return;
    m_unsentEdits.insert(collection, m_now());
    m_localChanges.trigger();
}

void TolvaSyncEngine::handleSignedInChange(bool isSignedIn) {
    if (!isSignedIn) {
        stopWorking();
        m_ledgerStore.reset();
        m_lastSyncedAt.reset();
        m_lastError.reset();
        emit changed();
        return;
    }
    // The keyring gives an earlier run's session only after the launch, and that session's ledger still holds.
    const bool isNewSession = !m_account.isSessionRestored();
    if (isNewSession)
        m_ledgerStore.reset();
    startPolling();
    requestSync(isNewSession ? "signed in" : "launch");
}

void TolvaSyncEngine::startPolling() {
    m_poll.start(pollInterval);
    connect(&m_wakeObserver.emplace(), &WakeObserver::didWake, this, [this] { requestSync("woke"); });
}

void TolvaSyncEngine::stopWorking() {
    m_poll.stop();
    m_wakeObserver.reset();
    m_localChanges.cancel();
    m_cycle.cancel();
    m_unsentEdits.clear();
    for (SyncProviding* provider : m_stores.providers())
        provider->cancelTransfers();
}

Task<Result<>> TolvaSyncEngine::forgetIfLost(SyncProviding* provider, std::stop_token stop) {
    co_await provider->loaded(stop);
    if (m_unchecked.contains(provider) && provider->didFallBack()) {
        if (auto forgotten = m_ledgerStore.forget(provider->collection()); !forgotten)
            co_return forgotten;
    }
    m_unchecked.removeOne(provider);
    co_return {};
}

Task<> TolvaSyncEngine::runCycles(QString reason, std::stop_token stop) {
    m_isInFlight = true;
    const auto ending = qScopeGuard([this] {
        m_isInFlight = false;
        m_requestedMeanwhile.reset();
        if (std::exchange(m_isSyncing, false))
            emit changed();
    });
    for (;;) {
        m_requestedMeanwhile.reset();
        const auto userId = co_await m_account.currentUserId(stop);
        if (!userId)
            co_return;
        if (!std::exchange(m_isSyncing, true))
            emit changed();
        const bool isBehind = co_await runCycle(*userId, reason, stop);
        // A push that went out with every change noticed so far leaves nothing for a pending trigger.
        if (!isBehind && !m_lastError && m_unsentEdits.isEmpty())
            m_localChanges.cancel();
        if (!isBehind && !m_requestedMeanwhile)
            co_return;
        emit changed();
        reason = isBehind ? "catching up" : *m_requestedMeanwhile;
    }
}

Task<bool> TolvaSyncEngine::runCycle(QString userId, QString reason, std::stop_token stop) {
    auto outcome = co_await attempt(userId, reason, stop);
    if (!outcome && outcome.error().mayPassWithNewToken)
        outcome = co_await attempt(userId, reason, stop);

    if (outcome) {
        m_lastError.reset();
        m_lastSyncedAt = m_now();
        co_return *outcome;
    }
    // Had the session really ended, the cycle would have been cancelled by now.
    m_lastError = outcome.error().description();
    if (outcome.error().isSignInRequired)
        logger.info("Sync skipped: no signed-in account");
    else
        logger.error("Sync failed: " + *m_lastError);
    co_return false;
}

Task<SyncResult<bool>> TolvaSyncEngine::attempt(QString userId, QString reason, std::stop_token stop) {
    for (SyncProviding* provider : m_stores.providers()) {
        if (const auto checked = co_await forgetIfLost(provider, stop); !checked)
            co_return SyncError{checked.error().message};
    }
    SyncCycle cycle{m_client, m_stores, m_ledgerStore, m_now, m_unsentEdits};
    co_return co_await cycle.run(userId, reason, stop);
}

} // namespace tolva
