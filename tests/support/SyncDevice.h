#pragma once

// Only a header, because only the programs that link the sync layer can use it.

#include "chat/ConversationStore.h"
#include "dictation/DictationHistoryStore.h"
#include "gateway/TolvaAssetClient.h"
#include "prompts/PromptStore.h"
#include "support/GatewayDevice.h"
#include "sync/TolvaSyncClient.h"
#include "sync/TolvaSyncEngine.h"
#include "sync/providers/SyncProviders.h"

namespace tolva::test {

/// One run of an installation's synced stores and engine. Destroying it is a crash: what was not saved is gone.
struct SyncRun {
    SyncRun(const QString& folder, SyncTransport& transport, SyncIdentityProviding& account, TolvaAssetClient* assets,
            SyncClock now = &QDateTime::currentDateTimeUtc)
        : defaults(folder + "/defaults.json"), prompts(folder, defaults), conversations(folder), dictations(defaults),
          providers(prompts, defaults, conversations, dictations, assets), ledger(folder),
          engine(transport, account, providers.all(), ledger, std::move(now)) {}

    /// Every local item's payload, by ledger key.
    QMap<QString, QJsonObject> items() {
        QMap<QString, QJsonObject> all;
        for (const SyncProviding* provider : providers.all()) {
            const auto add = [&](const QString& itemId, const SyncPayload& payload) {
                all.insert(SyncLedger::key(provider->collection(), itemId), payload);
            };
            provider->snapshot()(add, std::nullopt);
        }
        return all;
    }

    UserDefaults defaults;
    PromptStore prompts;
    ConversationStore conversations;
    DictationHistoryStore dictations;
    SyncProviders providers;
    SyncLedgerStore ledger;
    TolvaSyncEngine engine;
};

/// A signed-in installation that syncs with the stand-in gateway when it is told to.
struct SyncDevice : GatewayDevice {
    /// Enough for a long history in a debug build.
    static constexpr auto longestCycle = 4 * patience;

    explicit SyncDevice(StandInGateway& standIn) : GatewayDevice(standIn) {
        signIn();
        relaunch();
    }

    SyncRun* operator->() { return &*run; }
    QString path(const QString& name) const { return data.filePath(name); }

    /// Starts the engine as the application does, so that it follows local changes and stamps them, and waits for the
    /// launch's cycle.
    void relaunch() {
        run.emplace(data.path(), client, account, &assets);
        run->engine.start();
        const TolvaSyncEngine& engine = run->engine;
        if (!waitUntil([&] { return (engine.lastSyncedAt() || engine.lastError()) && !engine.isSyncing(); },
                       longestCycle))
            throw std::runtime_error{"The launch's cycle never ended."};
    }

    /// Runs a cycle, after the running one if there is one, and waits for them. Gives the last one's error.
    QString sync() {
        run->engine.requestSync("manual");
        if (!waitUntil([this] { return run->engine.isSyncing(); }) ||
            !waitUntil([this] { return !run->engine.isSyncing(); }, longestCycle))
            throw std::runtime_error{"The cycle never ended."};
        return run->engine.lastError().value_or("");
    }

    QTemporaryDir data;
    TolvaSyncClient client{auth};
    TolvaAssetClient assets{auth};
    std::optional<SyncRun> run;
};

} // namespace tolva::test
