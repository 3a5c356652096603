#include "quickchat/slash/SlashCommand.h"

#include "core/UUID.h"
#include "prompts/PromptPersisting.h"
#include "quickchat/slash/SlashCommandRecents.h"
#include "quickchat/slash/SlashPaletteCoordinator.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tolva::test {
namespace {

AIAction prompt(const QString& name, const QString& systemPrompt = {}) {
    return {.id = UUID::nameBased(UUID::urlNamespace, name), .name = name, .systemPrompt = systemPrompt};
}

SlashCommand command(const AIAction& action) {
    return SlashCommand::commands({action}).first();
}

TEST(SlashCommand, FindsAQueryOnlyInALastWordThatBeginsWithASlash) {
    const QList<std::pair<QString, std::optional<SlashQuery>>> cases{
        {"/", SlashQuery{"", ""}},
        {" please check this /tr", SlashQuery{"please check this", "tr"}},
        {"line one\n/sum", SlashQuery{"line one", "sum"}},
        {"/fix /tr", SlashQuery{"/fix", "tr"}},
        {"/\t", SlashQuery{"", "\t"}},
        {"/fix grammar", std::nullopt},
        {"/fix\n", std::nullopt},
        {"see /usr/bin", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SlashCommand::parseQuery(text), expected) << text.toStdString();
}

TEST(SlashCommand, ScoresCloserMatchesHigher) {
    const QList<std::pair<QString, std::optional<int>>> cases{
        {"fix grammar", 2000}, {"fix", 1489}, {"gram", 989}, {"mar", 689}, {"fxg", 189}, {"gf", std::nullopt},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(SlashCommand::matchScore(query, "fix grammar"), expected) << query.toStdString();

    AIAction aliased = prompt("Translate → EN");
    EXPECT_EQ(command(aliased).trigger(), "/translate-en");
    aliased.alias = "qq";
    EXPECT_EQ(command(aliased).score("qq"), 997);
    EXPECT_EQ(command(aliased).score("te-en"), 687);
}

TEST(SlashCommand, IsSubtitledWithTheFirstLineOfItsSystemPrompt) {
    const QString line{80, 'a'};
    EXPECT_EQ(command(prompt("A", "\n\n  " + line + " \r\nmore")).subtitle(), line);
    EXPECT_EQ(command(prompt("A", line + "b")).subtitle(), line + "…");
    EXPECT_EQ(command(prompt("A")).subtitle(), "");
}

class SlashPaletteTest : public testing::Test {
protected:
    struct Library : PromptPersisting {
        const QList<AIAction>& actions() const override { return list; }
        QList<AIAction> list{prompt("Fix"), prompt("Fixer"), prompt("Ask"), prompt("Brief")};
    };

    /// The rows as one line, with ">" before the highlighted one and "|" after the recent ones.
    QString outlineFor(const QString& input) {
        palette.setCurrentInput(input);
        QStringList names;
        for (const SlashCommand& row : palette.commands())
            names << (names.size() == palette.selectedIndex() ? ">" : "") + row.title();
        if (palette.recentCount() > 0)
            names.insert(palette.recentCount(), "|");
        return names.join(' ');
    }

    Library library;
    Completion<std::optional<QString>> selection;
    SlashPaletteCoordinator palette{library, std::bind_front(&SlashPaletteTest::readSelection, this)};

private:
    Task<std::optional<QString>> readSelection(std::stop_token stop) { co_return co_await selection.wait(stop); }
};

TEST_F(SlashPaletteTest, PutsRecentCommandsFirstAndKeepsItsHighlightInTheList) {
    EXPECT_EQ(outlineFor("/FI"), ">Fix Fixer");
    for (const char* name : {"Ask", "Fixer", "Deleted", "Brief", "Fixer"})
        SlashCommandRecents::record(command(prompt(name)).id);
    EXPECT_EQ(outlineFor("/"), ">Fixer Brief | Fix Ask");

    EXPECT_TRUE(palette.moveSelectionUp());
    EXPECT_EQ(outlineFor("/fi"), "Fixer >Fix");
    library.list[0].isHidden = true;
    emit library.actionsChanged();
    EXPECT_EQ(palette.commands().size(), 1);

    EXPECT_EQ(outlineFor("/zz"), "");
    EXPECT_TRUE(palette.isOpen());
    EXPECT_FALSE(palette.moveSelectionDown());
    EXPECT_FALSE(palette.confirmSelection());
}

TEST_F(SlashPaletteTest, ASlowSelectionDoesNotReplaceWhatWasTypedMeanwhile) {
    const QSignalSpy requested{&palette, &SlashPaletteCoordinator::inputRequested};
    palette.setCurrentInput("/ask");
    EXPECT_TRUE(palette.confirmSelection());
    palette.setCurrentInput("never mind");
    selection.resolve("late");
    EXPECT_TRUE(requested.isEmpty());
}

} // namespace
} // namespace tolva::test
