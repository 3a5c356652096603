#include "core/Dates.h"
#include "core/UUID.h"
#include "support/SyncDevice.h"

#include <gmock/gmock.h>

namespace tolva::test {
namespace {

const QString idA = "AAAAAAAA-0000-4000-8000-000000000001";
const QString idB = "BBBBBBBB-0000-4000-8000-000000000002";

/// "$A" and "$B" stand for the two ids.
QJsonObject object(QString json) {
    return parseJson(json.replace("$A", idA).replace("$B", idB).toUtf8())->toObject();
}

class SyncProvidersTest : public testing::Test {
protected:
    StandInGateway gateway;
    SyncDevice device{gateway};
    SyncProviders& providers = device->providers;
};

TEST_F(SyncProvidersTest, GiveBackWhatTheyTookInWithItsDefaults) {
    const struct {
        SyncProviding& provider;
        QString itemId;
        const char* given;
        const char* held = given;
    } cases[] = {
        {providers.prompts, idA,
         R"({"name":"N","instruction":"I","isHidden":true,"ios":{"x":[1]},"mac":{"userMessageTemplate":"T",
             "output":"copy","icon":"leaf","alias":"a-b","modelOverride":"m"}})"},
        {providers.prompts, idA, R"({"name":"","isHidden":"yes","mac":{"output":"COPY","alias":"!","x":1}})",
         R"({"name":"","instruction":"","isHidden":false,"mac":{"userMessageTemplate":"{selected_text}",
             "output":"review","icon":"sparkles","alias":null,"modelOverride":null}})"},
        {providers.preferences, "mac.recordingFrameRate", R"({"value":29.9})", R"({"value":29})"},
        {providers.preferences, "mac.tolvaBarActionOrder", R"({"value":["a",3,"b"]})", R"({"value":["a","b"]})"},
        {providers.preferences, "mac.tolvaBarEnabled", R"({"value":false})"},
        {providers.conversations, "conv:" + idA,
         R"({"title":"T","createdAt":"2025-03-01T09:05:07.250Z","updatedAt":"2025-03-02T00:00:00.000Z"})"},
        {providers.conversations, "msg:" + idB,
         R"({"conversationId":"$A","role":"user","content":"C","createdAt":"2025-03-01T09:05:07.250Z",
             "apiContentOverride":"O","promptName":"P","promptSystemPrompt":"S",
             "attachments":[{"id":"$B","mediaType":"image/png","byteCount":1536,"fileName":"f","assetId":"x"}]})"},
        {providers.conversations, "msg:" + idB,
         R"({"conversationId":"$A","role":"assistant","createdAt":"2025-03-01T09:05:07Z","promptName":null,
             "attachments":[{"id":"$A"},7,{"id":"$B","mediaType":"","byteCount":1e300}]})",
         R"({"conversationId":"$A","role":"assistant","content":"","createdAt":"2025-03-01T09:05:07.000Z",
             "attachments":[{"id":"$B","mediaType":"","byteCount":0}]})"},
        {providers.dictations, "dict:" + idA, R"({"text":" ","outcome":"odd","createdAt":"2025-03-01T09:05:07.250Z"})",
         R"({"text":" ","outcome":"copied","createdAt":"2025-03-01T09:05:07.250Z"})"},
    };
    for (const auto& [provider, itemId, given, held] : cases) {
        provider.apply({{itemId, object(given)}});
        EXPECT_EQ(device->items()[SyncLedger::key(provider.collection(), itemId)], object(held)) << given;
    }
    for (const auto& [provider, itemId, given, held] : cases)
        provider.apply({{itemId, object(given), true}});
    EXPECT_EQ(device->items().size(), AIAction::builtIns().size());
}

TEST_F(SyncProvidersTest, MalformedItemsChangeNothing) {
    device->defaults.setValue("recordingHeight", 720);
    const QStringList itemIds{UUID::text(AIAction::builtIns()[0].id),
                              "mac.recordingHeight",
                              "mac.showInMenuBar",
                              "recordingHeight",
                              "msg:" + idA,
                              "MSG:" + idA,
                              "conv:x",
                              "dict:" + idA,
                              "dict:",
                              "",
                              "../x"};
    QList<SyncChange> changes{{"conv:" + idA}};
    for (const QString& itemId : itemIds) {
        changes.append({itemId});
        for (const char* payload : {"{}", R"({"name":1,"value":"30","text":"","role":"user"})",
                                    R"({"value":1e300,"text":[],"role":"USER","conversationId":"$B"})"})
            changes.append({itemId, object(payload)});
    }
    for (SyncProviding* provider : providers.all()) {
        QObject::connect(provider, &SyncProviding::changed, [] { ADD_FAILURE() << "A store has changed."; });
        provider->apply(changes);
    }
}

TEST_F(SyncProvidersTest, AnUntouchedBuiltInGivesWayToTheAccountsCopy) {
    QList<AIAction> actions = AIAction::builtIns();
    actions[1].systemPrompt = "Edited";
    device->prompts.setActions(actions);
    providers.prompts.apply(
        {{idA.toLower(), QJsonObject{{"name", actions[0].name}}}, {idB, QJsonObject{{"name", actions[1].name}}}});
    EXPECT_FALSE(device->prompts.action(actions[0].id));
    EXPECT_TRUE(device->prompts.action(actions[1].id));
    EXPECT_EQ(device->prompts.actions().size(), actions.size() + 1);
}

TEST_F(SyncProvidersTest, OnlyStoredSettingsTravelAndTheyAreConverted) {
    device->defaults.setOverrides({{"overlayTheme", "dark"}});
    device->defaults.setValue("recordingHeight", "1440");
    device->defaults.setValue("dictationVocabulary", QJsonArray{"a", 1});
    device->defaults.setValue("tolvaBarEnabled", "T");
    EXPECT_THAT(device->items().keys().filter("preferences/"),
                testing::ElementsAre("preferences/mac.recordingHeight", "preferences/mac.tolvaBarEnabled"));
    EXPECT_EQ(device->items()["preferences/mac.recordingHeight"]["value"], 1440);
    EXPECT_EQ(device->items()["preferences/mac.tolvaBarEnabled"]["value"], true);
}

TEST_F(SyncProvidersTest, OnlyASettingThatTravelsIsALocalChange) {
    int changes = 0;
    QObject::connect(&providers.preferences, &SyncProviding::changed, [&] { ++changes; });
    for (const char* key : {"TolvaSettingsWindow", "shortcut.toggleQuickChat", "mac.overlayTheme", "overlayTheme"})
        device->defaults.setValue(key, "x");
    device->defaults.remove("TolvaSettingsWindow");
    device->defaults.remove("overlayTheme");
    EXPECT_EQ(changes, 2);
}

TEST_F(SyncProvidersTest, MessagesBeforeTheirConversationGetAPlaceholderAndAreSorted) {
    const auto message = [](const char* role, const QString& content, const char* time) {
        return SyncChange{"msg:" + UUID::text(QUuid::createUuid()),
                          QJsonObject{{"conversationId", idA},
                                      {"role", role},
                                      {"content", content},
                                      {"createdAt", QString{"2025-01-01T00:00:%1Z"}.arg(time)}}};
    };
    const QString answer = " a\n" + QString{37, 'x'} + " yz";
    providers.conversations.apply({message("assistant", answer, "02"), message("user", "second", "02"),
                                   message("user", "third", "02"), message("assistant", "first", "01")});
    const Conversation placeholder = device->conversations.conversations().at(0);
    EXPECT_EQ(placeholder.title, "a " + QString(37, 'x') + "…");
    EXPECT_EQ(placeholder.createdAt, *Dates::parseIso("2025-01-01T00:00:02Z"));
    EXPECT_EQ(placeholder.updatedAt, placeholder.createdAt);
    QStringList contents;
    for (const ChatMessage& held : placeholder.messages)
        contents.append(held.content);
    EXPECT_THAT(contents, testing::ElementsAre("first", "second", "third", answer));

    providers.conversations.apply({{"conv:" + idA, object(R"({"title":"","updatedAt":7})")}});
    EXPECT_EQ(device->conversations.conversations().at(0).title, "");
    EXPECT_EQ(device->conversations.conversations().at(0).updatedAt, placeholder.updatedAt);
}

} // namespace
} // namespace tolva::test
