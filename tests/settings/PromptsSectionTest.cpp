#include "settings/prompts/PromptsSection.h"

#include "prompts/PromptStore.h"
#include "settings/prompts/IconPicker.h"
#include "settings/prompts/PromptDraft.h"
#include "settings/prompts/PromptText.h"
#include "support/Controls.h"
#include "support/Require.h"
#include "ui/Glyph.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

AIAction prompt(const QString& name, const std::optional<QString>& alias = {}) {
    return {.id = QUuid::createUuid(), .name = name, .icon = "flag", .systemPrompt = "Do it.", .alias = alias};
}

TEST(PromptText, ThePreviewIsTheStartOfTheFirstLine) {
    const QString family = "👨‍👩‍👧";
    const std::pair<QString, QString> cases[] = {
        {"\n\r\n  First \t\nSecond", "First"},
        {" \t\nSecond", ""},
        {"One\u2028Two", "One"},
        {family.repeated(72), family.repeated(72)},
        {family.repeated(73), family.repeated(72) + "…"},
    };
    for (const auto& [instruction, preview] : cases)
        EXPECT_EQ(instructionPreview(instruction), preview);
}

TEST(IconPicker, EveryIconDraws) {
    for (const QString& name : IconPicker::icons())
        EXPECT_TRUE(Glyph::named(name)) << name.toStdString();
}

TEST(PromptDraft, ComparesAndSavesWhatWasTypedInItsTidyForm) {
    PromptDraft draft{prompt("Fix", "fix-it")};
    draft.aliasField().set("FIX IT!");
    EXPECT_FALSE(draft.hasUnsavedChanges());

    draft.field(&AIAction::name).set("\t\u00A0 ");
    draft.field(&AIAction::userMessageTemplate).set("{Selected_Text}");
    draft.insertSelectionToken();
    draft.insertSelectionToken();
    draft.isShown().set(false);
    EXPECT_EQ(draft.summaryLine(), "Hidden from the toolbar  ·  /fix-it");

    const AIAction saved = draft.tidyForSaving();
    EXPECT_EQ(saved.name, "Untitled Prompt");
    EXPECT_EQ(saved.userMessageTemplate, "{Selected_Text}\n{selected_text}");
    EXPECT_EQ(draft.aliasField().get(), "fix-it");
}

/// The pane on a store that the test changes behind its back, as sync does.
class PromptsSectionTest : public testing::Test {
protected:
    PromptsSectionTest() {
        store.setActions({first, second});
        pane.setWindowTitle("Prompts under test");
        pane.resize(700, 660);
        pane.show();
        desktop.activate(desktop.waitForWindow(pane.windowTitle()));
    }

    void editName(const QString& name) {
        pane.applyRoute(SettingsRoute::editPrompt(first.id));
        controls.fill("Prompt name", name);
        requireThat("the name is typed", [&] { return controls.waitFor("Prompt name").text == name; });
    }

    TestDesktop& desktop = TestDesktop::current();
    Controls controls{desktop, "settings_tests"};
    AIAction first = prompt("First", "same");
    const AIAction second = prompt("Second", "same");
    QTemporaryDir folder;
    PromptStore store{folder.path()};
    PromptsSection pane{store};
};

TEST_F(PromptsSectionTest, EscapeOnlyEndsAnAliasEditAndAClickElsewhereCommitsIt) {
    controls.click("Type /same*");
    controls.fill("alias", "other");
    desktop.press("Escape");
    controls.waitUntilGone("alias");
    EXPECT_EQ(store.actions(), (QList{first, second}));

    controls.click("Type /same*");
    controls.fill("alias", "Same!");
    controls.click("PROMPT");
    controls.waitFor("Add Alias");
    EXPECT_EQ(std::ranges::count(store.actions(), "same", &AIAction::alias), 1);
}

TEST_F(PromptsSectionTest, APromptRenamedElsewhereKeepsItsRowAndItsRecorderTakesTheNewName) {
    const int column = controls.waitFor("Record a shortcut for Second").geometry.x();
    first.name = "Renamed";
    store.setActions({first, second});

    const Control recorder = controls.waitFor("Record a shortcut for Renamed");
    EXPECT_FALSE(controls.find("Record a shortcut for First"));
    EXPECT_EQ(recorder.geometry.x(), column);
    EXPECT_LT(recorder.geometry.y(), controls.waitFor("Record a shortcut for Second").geometry.y());
}

TEST_F(PromptsSectionTest, AnEditOutlastsAChangeElsewhereAndKeepsItsSyncExtras) {
    editName("Mine");
    first.name = "Theirs";
    first.syncExtras = QJsonObject{{"colour", "red"}};
    store.setActions({second, first});

    desktop.press("ctrl+Return");
    requireThat("the edit is stored", [&] { return store.actions().last().name == "Mine"; });
    EXPECT_EQ(store.actions().last().syncExtras, first.syncExtras);
    controls.waitUntilGone("Unsaved changes");
}

TEST_F(PromptsSectionTest, APromptDeletedElsewhereTakesItsEditorAndQuestionAway) {
    editName("Mine");
    desktop.press("Escape");
    controls.waitForText("“First” has edits that haven't been saved.");

    store.setActions({});
    controls.waitUntilGone("Keep Editing");
    controls.waitFor("No prompts yet");
    pane.applyRoute(SettingsRoute::editPrompt(first.id));
    EXPECT_FALSE(controls.find("Prompt name"));
}

TEST_F(PromptsSectionTest, AChoiceListTakesTheArrowKeysFromTheCurrentChoice) {
    pane.applyRoute(SettingsRoute::editPrompt(first.id));
    controls.click("Output", "push button");
    controls.waitFor("Copy to clipboard");
    desktop.press("Down Return");
    controls.waitUntilGone("Copy to clipboard");

    desktop.press("ctrl+Return");
    requireThat("the edit is stored", [&] { return store.actions().first().output == PromptOutput::replace; });
}

TEST_F(PromptsSectionTest, AFailedWriteIsShownAndCanBeTriedAgain) {
    QDir{folder.path()}.removeRecursively();
    const QString file = folder.filePath("prompts.json");
    ASSERT_TRUE(QDir{}.mkpath(file));

    editName("Mine");
    controls.click("Save Changes");
    controls.waitForText("Couldn't save “prompts.json”");
    EXPECT_FALSE(controls.find("Saved"));
    EXPECT_EQ(controls.waitFor("Prompt name").text, "Mine");

    ASSERT_TRUE(QDir{}.rmdir(file));
    controls.click("Save Changes");
    controls.waitUntilGone("Couldn't save “prompts.json”*");
    EXPECT_EQ(PromptStore{folder.path()}.actions().first().name, "Mine");
}

} // namespace
} // namespace tolva::test
