#include "core/AppInfo.h"
#include "core/Dates.h"
#include "core/Files.h"
#include "core/UUID.h"
#include "support/ChatHistory.h"
#include "support/SyncDevice.h"

#include <QDir>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

using testing::HasSubstr;

constexpr auto pulls = "GET sync/pull";
constexpr auto pushes = "POST sync/push";
constexpr auto uploads = "POST assets/upload";

class SyncEngineTest : public testing::Test {
protected:
    /// Starts a cycle, and returns while this request of it is waiting at the gateway.
    void syncUntil(SyncDevice& device, const char* request) {
        const qsizetype before = gateway.calls(request).size();
        gateway.hold(request);
        device->engine.requestSync("manual");
        ASSERT_TRUE(waitUntil([&] { return gateway.calls(request).size() > before; }));
    }

    Conversation chatWithFiles(int count) {
        ChatMessage message{.content = "Look"};
        for (int i = 0; i < count; ++i) {
            const ChatAttachment& attachment =
                message.attachments.emplaceBack(ChatAttachment{.mediaType = "image/jpeg"});
            EXPECT_TRUE(first->conversations.attachments().write(QByteArray::number(i), attachment.id));
        }
        const Conversation conversation{.messages = {message}};
        first->conversations.upsert(conversation);
        return conversation;
    }

    QStringList assetIds(const QUuid& conversationId) {
        QStringList ids;
        const Conversation conversation = *first->conversations.conversation(conversationId);
        for (const ChatMessage& message : conversation.messages)
            for (const ChatAttachment& attachment : message.attachments)
                if (attachment.assetId)
                    ids.append(*attachment.assetId);
        return ids;
    }

    StandInGateway gateway;
    SyncDevice first{gateway};
    SyncDevice second{gateway};
};

TEST_F(SyncEngineTest, PushesInChunksAndCatchesUpBeforeItPushes) {
    const auto syncCalls = [&] {
        QList<GatewayCall> calls = gateway.calls();
        calls.removeIf([](const GatewayCall& call) { return !call.path.startsWith("sync/"); });
        return calls;
    };
    // Both launches have synced the built-in prompts.
    const qsizetype launchPushes = gateway.calls(pushes).size();
    first->conversations.replaceAll(chatHistory(40));
    ASSERT_EQ(first.sync(), "");
    QList<qsizetype> sizes;
    for (const GatewayCall& call : gateway.calls(pushes).mid(launchPushes))
        sizes.append(call.json["items"].toArray().size());
    EXPECT_THAT(sizes, testing::ElementsAre(200, 200, 40));

    // A cycle stops after 20 pages without pushing, and the next one follows at once.
    constexpr qsizetype pageSize = 20;
    gateway.sync.setPageSize(pageSize);
    second->dictations.add("Mine", DictationOutcome::copied);
    const qsizetype before = syncCalls().size();
    ASSERT_EQ(second.sync(), "");
    const QList<GatewayCall> calls = syncCalls().mid(before);
    ASSERT_EQ(calls.size(), (440 + pageSize - 1) / pageSize + 1);
    EXPECT_EQ(calls.last().method, "POST");
    EXPECT_EQ(calls.last().json["items"].toArray().size(), 1);
    gateway.sync.setPageSize(1000);
    ASSERT_EQ(first.sync(), "");
    EXPECT_EQ(first->items(), second->items());
    EXPECT_EQ(gateway.calls(pushes).size(), launchPushes + 4);
    EXPECT_FALSE(QFile::exists(first.path("sync-journal.json")));
}

TEST_F(SyncEngineTest, AnEditMadeDuringACycleGoesOutWhenItEndsAndLosesToALaterOneMadeMeanwhile) {
    first->defaults.setValue("overlayTheme", "auto");
    ASSERT_EQ(first.sync(), "");
    ASSERT_EQ(second.sync(), "");

    first->dictations.add("Said", DictationOutcome::copied);
    gateway.hold(pushes, 1);
    const qsizetype before = gateway.calls(pushes).size();
    first->engine.requestSync("manual");
    ASSERT_TRUE(waitUntil([&] { return gateway.calls(pushes).size() > before; }));
    // After the cycle has looked at what to push.
    first->defaults.setValue("overlayTheme", "dark");
    const QDateTime editedAt = QDateTime::currentDateTimeUtc();
    first->engine.requestSync("manual");
    ASSERT_TRUE(waitUntil([&] { return QDateTime::currentDateTimeUtc() > editedAt; }));
    second->defaults.setValue("overlayTheme", "light");
    ASSERT_EQ(second.sync(), "");

    gateway.release();
    ASSERT_TRUE(waitUntil([&] { return !first->engine.isSyncing(); }, SyncDevice::longestCycle));
    EXPECT_EQ(gateway.calls(pushes).size(), before + 3);
    ASSERT_EQ(second.sync(), "");
    EXPECT_EQ(first->defaults.value("overlayTheme").toString(), "light");
    EXPECT_EQ(second->defaults.value("overlayTheme").toString(), "light");
}

TEST_F(SyncEngineTest, ALaterEditKeepsItsPlaceThoughAnEarlierOneWaitedWithIt) {
    first->defaults.setValue("overlayTheme", "auto");
    ASSERT_EQ(first.sync(), "");
    ASSERT_EQ(second.sync(), "");

    // An edit of another collection waits, as the gateway is down, while the other computer edits the theme.
    first->dictations.add("Earlier", DictationOutcome::copied);
    gateway.fail(pulls, 503, "down");
    ASSERT_NE(first.sync(), "");
    const QDateTime waited = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(waitUntil([&] { return QDateTime::currentDateTimeUtc() > waited; }));
    second->defaults.setValue("overlayTheme", "light");
    ASSERT_EQ(second.sync(), "");
    const QDateTime editedThere = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(waitUntil([&] { return QDateTime::currentDateTimeUtc() > editedThere; }));

    first->defaults.setValue("overlayTheme", "dark");
    ASSERT_EQ(first.sync(), "");
    ASSERT_EQ(second.sync(), "");
    EXPECT_EQ(first->defaults.value("overlayTheme").toString(), "dark");
    EXPECT_EQ(second->defaults.value("overlayTheme").toString(), "dark");
}

TEST_F(SyncEngineTest, AStoreThatWasLostIsPulledAgainEvenAfterALaunchWithoutACycle) {
    first->conversations.replaceAll(chatHistory(2));
    first->dictations.add("Said", DictationOutcome::copied);
    first->defaults.setValue("overlayTheme", "dark");
    first->prompts.setActions(AIAction::builtIns() + QList{AIAction{.id = QUuid::createUuid(), .name = "Mine"}});
    ASSERT_EQ(first.sync(), "");
    const auto everything = first->items();
    const qsizetype pushed = gateway.calls(pushes).size();

    for (const char* name : {"prompts.json", "conversations.json", "defaults.json"}) {
        first.run.reset();
        ASSERT_TRUE(Files::writeAtomically(first.path(name), "{damaged"));
        {
            GatewayDevice signedOut{gateway};
            SyncRun run{first.data.path(), first.client, signedOut.account, nullptr};
            run.engine.start();
            await(run.conversations.loaded({}));
            run.conversations.replaceAll(run.conversations.conversations());
            run.dictations.replaceAll(run.dictations.entries());
            ASSERT_TRUE(run.prompts.save() && run.conversations.flush());
        }
        first.relaunch();
        ASSERT_EQ(first.sync(), "");
        EXPECT_EQ(first->items(), everything) << name;
    }
    EXPECT_EQ(gateway.calls(pushes).size(), pushed);
}

TEST_F(SyncEngineTest, BuiltInPromptsTakenOutOnOneComputerStayOutEverywhereAcrossLaunches) {
    // In any order: a prompt that comes back from the account goes to the end.
    const auto names = [](const QList<AIAction>& actions) {
        QStringList names;
        for (const AIAction& action : actions)
            names.append(action.name);
        names.sort();
        return names;
    };
    QList<AIAction> renamed = AIAction::builtIns();
    renamed[0].name = "Mine";
    const QString rewrite = "prompts/" + UUID::text(renamed[0].id);
    for (const QList<AIAction>& kept : {AIAction::builtIns().mid(1), renamed, QList<AIAction>{}}) {
        first->prompts.setActions(AIAction::builtIns());
        ASSERT_EQ(first.sync(), "");
        ASSERT_EQ(second.sync(), "");
        first->prompts.setActions(kept);
        ASSERT_EQ(first.sync(), "");
        ASSERT_EQ(second.sync(), "");

        for (SyncDevice* device : {&first, &second}) {
            ASSERT_TRUE((*device)->prompts.save());
            device->relaunch();
            ASSERT_EQ(device->sync(), "");
        }
        SyncDevice third{gateway};
        ASSERT_EQ(third.sync(), "");
        for (SyncDevice* device : {&first, &second, &third})
            EXPECT_EQ(names((*device)->prompts.actions()), names(kept)) << names(kept).join(", ").toStdString();
        EXPECT_EQ(gateway.sync.items().value(rewrite).contains("deletedAt"), kept != renamed);
    }
}

TEST_F(SyncEngineTest, TheLedgerIsNotSavedWhenAStoreCannotBe) {
    first->conversations.replaceAll(chatHistory(1));
    ASSERT_EQ(first.sync(), "");
    const qint64 rev = await(second->ledger.load({})).rev;
    ASSERT_TRUE(QDir{}.mkdir(second.path("conversations.json")));
    EXPECT_THAT(second.sync().toStdString(), HasSubstr("conversations.json"));
    EXPECT_EQ(await(second->ledger.load({})).rev, rev);

    ASSERT_TRUE(QDir{}.rmdir(second.path("conversations.json")));
    EXPECT_EQ(second.sync(), "");
    second.relaunch();
    EXPECT_EQ(second->items(), first->items());
}

TEST_F(SyncEngineTest, ACycleWhoseLedgerCouldNotBeSavedFailsAndWaitsThenCatchesUpOnceItCan) {
    first->conversations.replaceAll(chatHistory(3));
    ASSERT_EQ(first.sync(), "");
    gateway.sync.setPageSize(1);
    ASSERT_TRUE(QFile::remove(second.path("sync-ledger.json")) && QDir{}.mkdir(second.path("sync-ledger.json")));

    const qsizetype before = gateway.calls(pulls).size();
    second->engine.requestSync("manual");
    ASSERT_TRUE(waitUntil([&] {
        return (second->engine.lastError() && !second->engine.isSyncing()) || gateway.calls(pulls).size() > before + 20;
    }));
    EXPECT_THAT(second->engine.lastError().value_or("").toStdString(), HasSubstr("sync-ledger.json"));
    EXPECT_EQ(gateway.calls(pulls).size(), before + 20) << "It pulled the same pages again.";

    ASSERT_TRUE(QDir{}.rmdir(second.path("sync-ledger.json")));
    gateway.sync.setPageSize(20);
    EXPECT_EQ(second.sync(), "");
    EXPECT_EQ(second->items(), first->items());
}

TEST_F(SyncEngineTest, AConversationThatALateMessageBringsBackComesBackEverywhere) {
    const Conversation conversation = chatHistory(1).first();
    first->conversations.upsert(conversation);
    ASSERT_EQ(first.sync(), "");
    const QString itemId = UUID::text(conversation.id);
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(60);
    const SyncPayload message{{"conversationId", itemId}, {"role", "user"}, {"content", "Late"}};
    constexpr auto collection = TolvaSyncCollection::conversations;
    gateway.sync.push(
        {TolvaSyncItem{collection, "conv:" + itemId, {}, 1, later, later}.toJson(),
         TolvaSyncItem{collection, "msg:" + UUID::text(QUuid::createUuid()), message, 1, later}.toJson()});

    ASSERT_EQ(first.sync(), "");
    EXPECT_EQ(gateway.sync.items().value("conversations/conv:" + itemId).value("payload")["title"], "Late");
}

TEST_F(SyncEngineTest, AConversationDeletedHereWhileAnotherComputerAddsToItStaysDeleted) {
    Conversation conversation = chatHistory(1).first();
    conversation.title = "Trip";
    first->conversations.upsert(conversation);
    ASSERT_EQ(first.sync(), "");
    ASSERT_EQ(second.sync(), "");

    first->conversations.remove(conversation.id);
    conversation.messages.append({.content = "One more thing"});
    conversation.updatedAt = QDateTime::currentDateTimeUtc();
    second->conversations.upsert(conversation);
    ASSERT_EQ(second.sync(), "");
    ASSERT_EQ(first.sync(), "");
    ASSERT_EQ(second.sync(), "");

    EXPECT_TRUE(first->conversations.conversations().isEmpty());
    EXPECT_TRUE(second->conversations.conversations().isEmpty());
    const auto items = gateway.sync.items();
    for (const ChatMessage& message : conversation.messages)
        EXPECT_TRUE(items.value("conversations/msg:" + UUID::text(message.id)).contains("deletedAt"));
    EXPECT_TRUE(items.value("conversations/conv:" + UUID::text(conversation.id)).contains("deletedAt"));
}

TEST_F(SyncEngineTest, AConversationDeletedHereStaysDeletedThoughAnotherComputersLaterEditWentOutFirst) {
    // The other computer's edit changes one item: the conversation's new title, or the asset id of its file.
    for (const bool editsTitle : {true, false}) {
        Conversation conversation = editsTitle ? chatHistory(1).first() : chatWithFiles(1);
        conversation.title = "Trip";
        gateway.hold(uploads, 1);
        first->conversations.upsert(conversation);
        ASSERT_EQ(first.sync(), "");
        ASSERT_EQ(second.sync(), "");

        second->conversations.remove(conversation.id);
        const QDateTime deletedAt = QDateTime::currentDateTimeUtc();
        ASSERT_TRUE(waitUntil([&] { return QDateTime::currentDateTimeUtc() > deletedAt; }));
        if (editsTitle) {
            conversation.title = "Trip to Lisbon";
            first->conversations.upsert(conversation);
        } else {
            gateway.release();
            ASSERT_TRUE(waitUntil([&] { return assetIds(conversation.id).size() == 1; }));
        }
        ASSERT_EQ(first.sync(), "");
        ASSERT_EQ(second.sync(), "");
        ASSERT_EQ(first.sync(), "");

        EXPECT_FALSE(first->conversations.conversation(conversation.id)) << editsTitle;
        EXPECT_FALSE(second->conversations.conversation(conversation.id)) << editsTitle;
        const auto items = gateway.sync.items();
        EXPECT_TRUE(items.value("conversations/conv:" + UUID::text(conversation.id)).contains("deletedAt"))
            << editsTitle;
        for (const ChatMessage& message : conversation.messages)
            EXPECT_TRUE(items.value("conversations/msg:" + UUID::text(message.id)).contains("deletedAt")) << editsTitle;
        gateway.heal();
    }
}

TEST_F(SyncEngineTest, SaysWhyACycleFailed) {
    const std::tuple<const char*, int, QByteArray, const char*> cases[] = {
        {pulls, 500, "down", "Tolva sync error 500: down"},
        {pulls, 401, "", "Sync is available once you sign in."},
        {pulls, 403, "", "Sync is available once you sign in."},
        {pulls, 200, "<html>", "Failed to decode sync response: "},
        {pulls, 200, R"({"rev":1,"hasMore":false,"items":{}})", "“items”"},
        {pulls, 200, R"({"rev":"1","hasMore":false,"items":[]})", "“rev”"},
        {pushes, 200, R"({"rev":1,"applied":null,"rejected":[]})", "“applied”"},
    };
    // Something to push.
    first->dictations.add("Said", DictationOutcome::copied);
    const auto launchedAt = first->engine.lastSyncedAt();
    for (const auto& [request, status, body, error] : cases) {
        gateway.fail(request, status, body, GatewayRouter::always);
        EXPECT_THAT(first.sync().toStdString(), HasSubstr(error));
        EXPECT_EQ(first->engine.lastSyncedAt(), launchedAt);
        gateway.heal();
    }
    gateway.fail(pulls, 401);
    EXPECT_EQ(first.sync(), "");
    EXPECT_GT(first->engine.lastSyncedAt(), launchedAt);
}

TEST_F(SyncEngineTest, AnItemThatThisVersionCannotReadIsLeftOutAndSyncGoesOnBothWays) {
    ASSERT_EQ(first.sync(), "");
    const QString later = Dates::isoText(QDateTime::currentDateTimeUtc().addSecs(60));
    const AIAction rewrite = first->prompts.actions().first();
    const QUuid kept = QUuid::createUuid();
    // Another client or a newer gateway stored these. The copy of the built-in comes back again when its edit is
    // refused.
    gateway.sync.push({
        QJsonObject{{"collection", "notes"}, {"itemId", "a"}, {"payload", QJsonObject{}}, {"clientUpdatedAt", later}},
        QJsonObject{{"collection", "prompts"},
                    {"itemId", UUID::text(rewrite.id)},
                    {"payload", QJsonArray{1}},
                    {"clientUpdatedAt", later}},
        QJsonObject{{"collection", "dictations"},
                    {"itemId", "dict:x"},
                    {"clientUpdatedAt", later},
                    {"deletedAt", "2024-01-02 03:04:05"}},
        QJsonObject{{"collection", "prompts"},
                    {"itemId", UUID::text(kept)},
                    {"payload", QJsonObject{{"name", "Kept"}}},
                    {"clientUpdatedAt", later}},
    });
    QList<AIAction> actions = first->prompts.actions();
    actions.first().systemPrompt = "Mine";
    first->prompts.setActions(actions);
    first->dictations.add("Said", DictationOutcome::copied);

    ASSERT_EQ(first.sync(), "");
    ASSERT_TRUE(first->prompts.action(kept));
    EXPECT_EQ(first->prompts.action(kept)->name, "Kept");
    EXPECT_EQ(first->prompts.action(rewrite.id)->systemPrompt, "Mine");
    EXPECT_EQ(gateway.calls(pushes).size(), 2);
    EXPECT_EQ(gateway.sync.items().keys().filter("dictations/dict:").size(), 2);

    const SyncLedger ledger = await(first->ledger.load({}));
    const qint64 skippedFrom = AIAction::builtIns().size();
    EXPECT_EQ(ledger.rev, skippedFrom + 4) << "The revision stopped before the items that were left out.";
    EXPECT_EQ(ledger.skipped, (SyncLedger::Skipped{skippedFrom, AppInfo::version()}));
    ASSERT_EQ(first.sync(), "");
    EXPECT_EQ(gateway.calls(pulls).last().query.toString(), "since=" + QString::number(ledger.rev));
    EXPECT_EQ(gateway.calls(pushes).size(), 2);
}

TEST_F(SyncEngineTest, ItemsThatAnEarlierVersionCouldNotReadArePulledAgainByThisOne) {
    ASSERT_EQ(first.sync(), "");
    const qint64 before = await(first->ledger.load({})).rev;
    const AIAction added{.id = QUuid::createUuid(), .name = "Added elsewhere"};
    second->prompts.setActions(second->prompts.actions() + QList{added});
    ASSERT_EQ(second.sync(), "");
    // As an earlier version left it, having pulled past the prompt without reading it.
    SyncLedger ledger = await(first->ledger.load({}));
    ledger.rev = before + 1;
    ledger.skipped = {before, "0.9"};
    ASSERT_TRUE(await(first->ledger.save(ledger, {})));

    ASSERT_EQ(first.sync(), "");
    EXPECT_EQ(gateway.calls(pulls).last().query.toString(), "since=" + QString::number(before));
    ASSERT_TRUE(first->prompts.action(added.id));
    EXPECT_EQ(first->prompts.action(added.id)->name, added.name);
    EXPECT_EQ(await(first->ledger.load({})).skipped, std::nullopt);
    ASSERT_EQ(first.sync(), "");
    EXPECT_EQ(gateway.calls(pulls).last().query.toString(), "since=" + QString::number(ledger.rev));
}

TEST_F(SyncEngineTest, FollowsLocalChangesUntilASignOutCutsItShort) {
    ASSERT_EQ(first.sync(), "");
    gateway.hold(pushes);
    first->defaults.setValue("overlayTheme", "dark");
    ASSERT_TRUE(waitUntil([&] { return gateway.calls(pushes).size() == 2; }));

    first.signOut();
    EXPECT_FALSE(first->engine.isSyncing());
    gateway.release();
    ASSERT_TRUE(waitUntil([&] { return gateway.sync.items().contains("preferences/mac.overlayTheme"); }));
    ASSERT_EQ(second.sync(), "");
    EXPECT_FALSE(first->engine.lastError() || first->engine.lastSyncedAt());
    EXPECT_THAT(QDir{first.data.path()}.entryList({"sync-*"}), testing::IsEmpty());

    first.signIn();
    ASSERT_TRUE(waitUntil([&] { return first->engine.lastSyncedAt().has_value(); }));
    EXPECT_EQ(gateway.calls(pulls).last().query.toString(), "since=0");
}

TEST_F(SyncEngineTest, ALocalChangeGoesOutByItselfThoughACycleCameBetween) {
    const auto isOut = [&](qsizetype count) {
        return waitUntil([&] { return gateway.sync.items().keys().filter("dictations/").size() == count; });
    };
    // A cycle that fails before it can push.
    first->dictations.add("Before a failure", DictationOutcome::copied);
    gateway.fail(pulls, 503, "down");
    ASSERT_NE(first.sync(), "");
    EXPECT_TRUE(isOut(1));

    // A change made after the push of a cycle had looked at the stores.
    first->dictations.add("Pushed", DictationOutcome::copied);
    gateway.hold(pushes, 1);
    const qsizetype before = gateway.calls(pushes).size();
    first->engine.requestSync("manual");
    ASSERT_TRUE(waitUntil([&] { return gateway.calls(pushes).size() > before; }));
    first->dictations.add("During the push", DictationOutcome::copied);
    gateway.release();
    EXPECT_TRUE(isOut(3));
}

TEST_F(SyncEngineTest, UploadsTwelveFilesACycleBesideItIntoTheConversationAsItIsByThen) {
    Conversation conversation = chatWithFiles(13);
    const qsizetype pushed = gateway.calls(pushes).size();
    syncUntil(first, uploads);
    ASSERT_TRUE(waitUntil([&] { return !first->engine.isSyncing(); })) << "The cycle waited for the upload.";
    EXPECT_EQ(gateway.calls(pushes).size(), pushed + 1);
    conversation.title = "Renamed during the upload";
    first->conversations.upsert(conversation);
    gateway.release();
    ASSERT_TRUE(waitUntil([&] { return assetIds(conversation.id).size() == 12; }));
    EXPECT_EQ(first->conversations.conversation(conversation.id)->title, conversation.title);
    EXPECT_EQ(gateway.uploads.assets()[0].file.fileName, "image.jpg");

    syncUntil(first, uploads);
    first->conversations.remove(conversation.id);
    gateway.release();
    ASSERT_TRUE(waitUntil([&] { return gateway.uploads.assets().size() == 13; }));
    ASSERT_EQ(first.sync(), "");
    EXPECT_TRUE(first->conversations.conversations().isEmpty());
}

TEST_F(SyncEngineTest, AFileThatTheGatewayRefusedIsLeftForTheRunAndDoesNotTakeThePlaceOfOthers) {
    const Conversation older = chatWithFiles(1);
    Conversation newer = chatWithFiles(12);
    newer.updatedAt = older.updatedAt.addSecs(1);
    first->conversations.upsert(newer);
    gateway.fail(uploads, 413, "too large", 12);
    gateway.fail(uploads, 503, "busy");
    // The twelve refused files, then the other one, which fails in passing, then the other one again. A cycle that
    // comes while the last pass is still under way starts none.
    for (const qsizetype calls : {12, 13, 14})
        ASSERT_TRUE(waitUntil([&] { return first.sync().isEmpty() && gateway.calls(uploads).size() >= calls; }));
    ASSERT_TRUE(waitUntil([&] { return assetIds(older.id).size() == 1; }));
    ASSERT_EQ(first.sync(), "");
    EXPECT_EQ(gateway.calls(uploads).size(), 14);
    EXPECT_TRUE(assetIds(newer.id).isEmpty());
    const QJsonObject item = gateway.sync.items().value("conversations/msg:" + UUID::text(older.messages[0].id));
    EXPECT_EQ(item["payload"]["attachments"][0]["assetId"].toString(), assetIds(older.id).first());
}

TEST_F(SyncEngineTest, AFileThatCouldNotBeFetchedOrWrittenIsFetchedInALaterCycle) {
    const Conversation conversation = chatWithFiles(1);
    const QUuid id = conversation.messages[0].attachments[0].id;
    ASSERT_EQ(first.sync(), "");
    // The asset id goes out with the cycle after the upload.
    ASSERT_TRUE(waitUntil([&] { return assetIds(conversation.id).size() == 1; }));
    ASSERT_EQ(first.sync(), "");
    bool didArrive = false;
    QObject::connect(&second->conversations, &ConversationStore::attachmentFilesArrived, [&] { didArrive = true; });

    gateway.fail("GET assets/*/url", 503);
    ASSERT_TRUE(Files::writeAtomically(second.path("Attachments"), "in the way"));
    ASSERT_TRUE(waitUntil([&] { return second.sync().isEmpty() && gateway.calls("GET /s/*").size() >= 2; }));
    EXPECT_FALSE(didArrive);

    ASSERT_TRUE(QFile::remove(second.path("Attachments")));
    ASSERT_TRUE(waitUntil([&] { return second.sync().isEmpty() && didArrive; }));
    EXPECT_EQ(second->conversations.attachments().data(id), "0");
}

} // namespace
} // namespace tolva::test
