#include "core/UUID.h"
#include "support/DesktopTest.h"
#include "support/SignIn.h"

#include <QJsonArray>

namespace tolva::test {
namespace {

class SyncTest : public DesktopTest {
protected:
    static void openAccountPane(RunningTolva& tolva) {
        tolva.chooseFromTray("Settings…");
        tolva.click("Account");
        tolva.waitFor("Sync Now");
    }

    StandInGateway gateway;
};

TEST_F(SyncTest, TwoComputersComeToHoldTheSame) {
    const QString attachmentId = UUID::text(QUuid::createUuid());
    const QByteArray chats = R"({"version":2,"conversations":[{"id":"AAAAAAAA-0000-4000-8000-000000000001",
        "title":"Trip","createdAt":1,"updatedAt":2,"messages":[{"id":"AAAAAAAA-0000-4000-8000-000000000002",
        "role":"user","content":"Read this","createdAt":1,"attachments":[{"mediaType":"text/plain","id":")" +
                             attachmentId.toUtf8() + R"("}]}]}]})";
    const QByteArray prompts = R"({"version":3,"actions":[{"id":"AAAAAAAA-0000-4000-8000-000000000003",
        "name":"Pirate","icon":"leaf","systemPrompt":"Arr"}]})";
    const QJsonArray dictations{QJsonObject{
        {"id", "AAAAAAAA-0000-4000-8000-000000000004"}, {"text", "Said"}, {"outcome", "copied"}, {"createdAt", 1}}};
    auto& first = launch(
        {.defaults = {{"overlayTheme", "dark"}, {"dictationHistory.entries", dictations}},
         .files = {{"conversations.json", chats}, {"prompts.json", prompts}, {"Attachments/" + attachmentId, "Notes"}},
         .environment = gateway.environment()});
    const TestDesktop otherDesktop;
    RunningTolva second{otherDesktop, {.environment = gateway.environment()}};
    EXPECT_TRUE(gateway.calls().isEmpty());

    signIn(first, desktop(), gateway);
    first.waitForLog("Sync done");
    // The file is uploaded beside the cycle, and its asset id goes out with the next.
    const QString messageKey = "conversations/msg:AAAAAAAA-0000-4000-8000-000000000002";
    EXPECT_TRUE(waitUntil([&] {
        const QJsonObject message = gateway.sync.items().value(messageKey);
        return message["payload"]["attachments"][0]["assetId"].isString();
    }));
    signIn(second, otherDesktop, gateway);
    second.waitForLog("Sync done: pushed 0");
    EXPECT_TRUE(second.file("prompts.json").contains("Pirate"));
    EXPECT_EQ(second.json("conversations.json"), first.json("conversations.json"));
    EXPECT_EQ(second.defaults()["overlayTheme"], "dark");
    EXPECT_EQ(second.defaults()["dictationHistory.entries"], dictations);
    EXPECT_TRUE(waitUntil([&] { return second.file("Attachments/" + attachmentId) == "Notes"; }));

    // A launch keeps the ledger, so what was deleted meanwhile is not pulled back.
    second.quit();
    second.write("conversations.json", R"({"version":2,"conversations":[]})");
    second.restart();
    second.waitForLog("Sync done: pushed 2");
    openAccountPane(first);
    first.click("Sync Now");
    EXPECT_TRUE(waitUntil([&] { return !first.file("conversations.json").contains("Trip"); }));
    first.waitForText("Up to date as of ");

    gateway.fail("GET sync/pull", 503, "busy", GatewayRouter::always);
    first.click("Sync Now");
    first.waitForText("Last attempt failed: Tolva sync error 503: busy");
}

TEST_F(SyncTest, AChatDeletedOnOneComputerStaysDeletedThoughTheOtherRenamedItBeforeTheDeletionWentOut) {
    const QByteArray chat = R"({"version":2,"conversations":[{"id":"AAAAAAAA-0000-4000-8000-000000000001",
        "title":"Trip","createdAt":1,"updatedAt":2,"messages":[{"id":"AAAAAAAA-0000-4000-8000-000000000002",
        "role":"user","content":"Here is the boarding pass","createdAt":1}]}]})";
    auto& first = launch({.files = {{"conversations.json", chat}}, .environment = gateway.environment()});
    const TestDesktop otherDesktop;
    RunningTolva second{otherDesktop, {.environment = gateway.environment()}};
    signIn(first, desktop(), gateway);
    first.waitForLog("Sync done");
    signIn(second, otherDesktop, gateway);
    second.waitForLog("Sync done: pushed 0");
    ASSERT_TRUE(second.file("conversations.json").contains("Trip"));

    second.chooseFromTray("Settings…");
    second.click("History");
    second.click("Trip");
    // The deletion cannot go out at once, and the other computer renames the chat meanwhile.
    gateway.fail("GET sync/pull", 503, "busy", GatewayRouter::always);
    second.click("Delete conversation");
    second.click("Delete");
    second.waitForLog("Sync cycle (local change)");
    second.waitForLog("Sync failed: Tolva sync error 503: busy");
    gateway.heal();

    first.quit();
    first.write("conversations.json", QByteArray{chat}.replace(R"("Trip")", R"("Trip to Lisbon")"));
    first.restart();
    first.waitForLog("Sync done: pushed 1");
    second.click("Account");
    second.click("Sync Now");
    second.waitForText("Up to date as of ");
    openAccountPane(first);
    first.click("Sync Now");
    first.waitForLog("Sync done", 2);
    EXPECT_TRUE(waitUntil([&] { return first.json("conversations.json")["conversations"].toArray().isEmpty(); }));
    EXPECT_TRUE(second.json("conversations.json")["conversations"].toArray().isEmpty());
}

} // namespace
} // namespace tolva::test
