// The Prompts pane of the settings window, and its effect on the rest of the application.

#include "core/UUID.h"
#include "support/DesktopTest.h"
#include "support/StandInMessagesServer.h"

#include <QJsonArray>

namespace tolva::test {
namespace {

const QString search = "Search prompts and aliases…";

class Prompts : public DesktopTest {
protected:
    RunningTolva& openPane(Launch options = {}) {
        options.environment = {{"ANTHROPIC_BASE_URL", server.baseURL()},
                               {"ANTHROPIC_API_KEY", StandInMessagesServer::apiKey}};
        m_tolva = &launch(options);
        m_tolva->chooseFromTray("Settings…");
        m_tolva->click("Prompts");
        m_tolva->waitFor(search);
        return *m_tolva;
    }

    /// The value of one field for each prompt in prompts.json.
    QVariantList stored(const QString& field) const {
        QVariantList values;
        for (const QJsonValue prompt : m_tolva->json("prompts.json")["actions"].toArray())
            values.append(prompt[field].toVariant());
        return values;
    }

    void waitForFirst(const QString& field, const QVariantList& values) {
        requireThat("the file has the new " + field, [&] { return stored(field).mid(0, values.size()) == values; });
    }

    void choose(const QString& item, const QString& name) {
        m_tolva->click("More for “" + name + "”");
        m_tolva->click(item, "menu item");
    }

    StandInMessagesServer server;

private:
    RunningTolva* m_tolva = nullptr;
};

TEST_F(Prompts, ANewPromptIsInTheOverlayAtOnceAndItsHotkeyRunsIt) {
    auto& tolva = openPane({.defaults = {{"quickActionsStyle", "toolbar"}}});
    desktop().press("ctrl+n");
    tolva.fill("Prompt name", "Shout");
    tolva.fill("System Instruction", "Use capitals.");
    tolva.click("Change the icon");
    tolva.click("megaphone");
    desktop().press("Escape");
    tolva.waitUntilGone("megaphone");
    tolva.click("Model");
    tolva.click("claude-haiku-4-5");
    tolva.fill("Alias", "Loud One!");
    tolva.click("Record a shortcut for New Prompt");
    tolva.waitFor("Press a key combination");
    desktop().press("super+alt+k");
    tolva.waitFor("Clear the hotkey");
    desktop().press("Escape");
    tolva.click("Save Changes");
    tolva.waitUntilGone("Unsaved changes");
    EXPECT_EQ(stored("icon").last(), "megaphone");
    EXPECT_EQ(stored("alias").last(), "loud-one");
    tolva.click("All Prompts");
    tolva.waitFor("Edit “Shout”");
    desktop().press("ctrl+w");

    const Editor editor{desktop(), EditorKind::mousepad, "quiet"};
    server.enqueue(ScriptedAnswer::text("QUIET"));
    editor.selectAll();
    tolva.click("All prompts");
    tolva.fill("Search prompts…", "sho");
    tolva.waitFor("Shout");
    desktop().press("super+alt+k");
    tolva.waitFor("Apply");
    EXPECT_EQ(server.requests().last().body["model"], "claude-haiku-4-5");

    tolva.click("Edit prompt*");
    EXPECT_EQ(tolva.waitFor("Prompt name").text, "Shout");
}

TEST_F(Prompts, TheListSearchesDuplicatesMovesHidesAndDeletes) {
    const QString id = UUID::text(QUuid::createUuid());
    const QJsonObject mine{{"id", id}, {"name", "A & <b>"}, {"icon", "flag"}, {"systemPrompt", ""}, {"alias", "zed"}};
    const QJsonObject library{{"version", 3}, {"actions", QJsonArray{mine}}};
    auto& tolva = openPane({.defaults = {{"shortcut.prompt." + id, "Super+Alt+K"}},
                            .files = {{"prompts.json", QJsonDocument{library}.toJson()}}});
    choose("Duplicate", "A & <b>");
    choose("Duplicate", "A & <b>");
    choose("Move Up", "A & <b> Copy 2");
    choose("Hide from Tolva Actions", "A & <b> Copy");
    waitForFirst("isHidden", {false, false, true});
    waitForFirst("name", {"A & <b> Copy 2", "A & <b>", "A & <b> Copy"});
    waitForFirst("alias", {{}, "zed", {}});

    tolva.fill(search, "/zed");
    tolva.waitFor("No prompt matches “/zed”");
    tolva.fill(search, " ZE ");
    tolva.waitForText("11 prompts · 10 in the Tolva Actions toolbar · 1 with a hotkey");
    tolva.click("More for “A & <b>”");
    EXPECT_FALSE(tolva.waitFor("Move Down").enabled);
    tolva.click("Delete…");
    tolva.click("Delete");
    tolva.waitFor("No prompt matches*");
    waitForFirst("name", {"A & <b> Copy 2", "A & <b> Copy"});
    tolva.quit();
    EXPECT_FALSE(tolva.defaults().contains("shortcut.prompt." + id));
}

TEST_F(Prompts, TheOverlayOpensANewPromptWhoseEditsCanBeDiscarded) {
    auto& tolva = launch({.defaults = {{"quickActionsStyle", "toolbar"}}});
    const Editor editor{desktop(), EditorKind::mousepad, "text"};
    editor.selectAll();
    tolva.click("All prompts");
    tolva.click("New Prompt…");
    tolva.fill("Prompt name", "Draft");
    desktop().press("Escape");
    tolva.click("Keep Editing");
    tolva.click("All Prompts");
    tolva.click("Discard");
    tolva.fill(search, "new prompt");
    tolva.waitFor("Edit “New Prompt”");
    tolva.waitForText("9 prompts");
}

} // namespace
} // namespace tolva::test
