// The History pane of the settings window.

#include "support/ChatHistory.h"
#include "support/DesktopTest.h"

#include <QJsonArray>

namespace tolva::test {
namespace {

class History : public DesktopTest {
protected:
    RunningTolva& openPane(const Launch& options) {
        auto& tolva = launch(options);
        tolva.chooseFromTray("Settings…");
        tolva.click("History");
        return tolva;
    }

    void waitForClipboard(const QString& text) {
        requireThat("the text is on the clipboard", [&] { return desktop().clipboardText() == text; });
    }
};

TEST_F(History, ChatsAreFoundReadCopiedAndDeleted) {
    QList<Conversation> chats = chatHistory(200, 2);
    const QString answer = "<b>Zèbre</b> &amp; **👋** " + QString(100'000, u'x') + ' ';
    chats[150].messages[1].content = answer;
    auto& tolva = openPane({.files = {{"conversations.json", conversationsFile(chats)}}});
    tolva.waitFor("Conversation 0", "label");

    tolva.fill("Search conversations", "zebre");
    tolva.click("Conversation 150");
    tolva.hover("Show more · 99326 more characters");
    tolva.waitForText("<b>Zèbre</b> &amp; **👋**");
    tolva.click("Copy");
    waitForClipboard(answer);
    tolva.click("Show more*");
    tolva.waitUntilGone("Show more*");

    tolva.click("Delete conversation");
    tolva.click("Delete");
    tolva.waitUntilGone("Conversation 150");
    tolva.waitFor("Conversation 0", "label");

    tolva.fill("Search conversations", " ");
    tolva.click("Conversation 1", "push button", Button::right);
    tolva.click("Delete");
    tolva.waitUntilGone("Conversation 1");
    tolva.quit();
    EXPECT_EQ(tolva.json("conversations.json")["conversations"].toArray().size(), 198);
}

TEST_F(History, DictationsAreFoundCopiedAndDeleted) {
    const QString text = "Shopping & <i>more</i>\nmilk 👨‍👩‍👧 ";
    const QJsonArray entries{
        QJsonObject{{"id", "a"}, {"text", "Hello"}, {"outcome", "inserted"}, {"createdAt", 2000}},
        QJsonObject{{"id", "b"}, {"text", text}, {"outcome", "copiedInstead"}, {"createdAt", 1000}},
    };
    auto& tolva = openPane({.defaults = {{"dictationHistory.entries", entries}}});
    tolva.waitFor("No conversations yet");
    tolva.waitFor("No Conversation Selected");

    tolva.click("Dictations");
    tolva.waitFor("5 characters");
    tolva.fill("Search dictations", "MILK");
    tolva.waitUntilGone("Hello", "push button");
    tolva.click("Shopping & <i>more</i>");
    tolva.waitFor("30 characters");
    tolva.click("Copy");
    waitForClipboard(text);
    tolva.waitFor("Copied");

    tolva.click("Delete");
    tolva.waitFor("Cancel");
    desktop().press("Return");
    tolva.waitFor("5 characters");
    tolva.waitFor("Copy");
    tolva.quit();
    EXPECT_EQ(tolva.defaults()["dictationHistory.entries"], QJsonArray{entries[0]});
}

TEST_F(History, TheArrowKeysGoThroughMoreRowsThanAreInSightAndOnFromAClickedOne) {
    QJsonArray entries;
    for (int index = 0; index < 40; ++index) {
        entries.append(QJsonObject{{"id", QString::number(index)},
                                   {"text", "Note " + QString::number(index)},
                                   {"outcome", "inserted"},
                                   {"createdAt", 1000 - index}});
    }
    auto& tolva = openPane({.defaults = {{"dictationHistory.entries", entries}}});
    tolva.click("Dictations");
    tolva.click("Search dictations");
    desktop().press("Tab" + QString{" Down"}.repeated(39));
    requireThat("the last row has the keyboard", [&] { return tolva.waitFor("Note 39", "push button").focused; });
    desktop().press("Up");
    requireThat("the row above has it", [&] { return tolva.waitFor("Note 38", "push button").focused; });

    tolva.click("Note 36");
    desktop().press("Up");
    requireThat("the row above the clicked one has it",
                [&] { return tolva.waitFor("Note 35", "push button").focused; });
}

} // namespace
} // namespace tolva::test
