#include "overlay/OverlayViewModel.h"

#include "ai/AnthropicClient.h"
#include "core/UUID.h"
#include "support/StandInMessagesServer.h"
#include "support/Wait.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tolva::test {
namespace {

using State = OverlayViewModel::State;
using Stage = OverlayViewModel::Stage;

AIAction prompt(const QString& name, PromptOutput output = PromptOutput::review) {
    return {.id = UUID::nameBased(UUID::urlNamespace, name), .name = name, .output = output};
}

/// The picker's rows as one line, with ">" before the highlighted one.
QString outline(const OverlayViewModel& model) {
    using Kind = OverlayViewModel::Row::Kind;
    QStringList names;
    for (const auto& row : model.rows())
        names << (row.kind == Kind::action ? row.action.name : row.kind == Kind::allActions ? "all" : "new");
    names[model.highlightedIndex()].prepend('>');
    return names.join(' ');
}

class OverlayViewModelTest : public testing::Test {
protected:
    OverlayViewModelTest() {
        const QProcessEnvironment variables = server.environment();
        for (const QString& name : variables.keys())
            qputenv(qPrintable(name), variables.value(name).toUtf8());
    }

    OverlayViewModel make(QuickActionsStyle style = QuickActionsStyle::dot) {
        AIAction aliased = prompt("Echo");
        aliased.alias = "prefix";
        return {client, {prompt("Ask"), prompt("Brief"), prompt("Calm"), prompt("Fix"), aliased}, {"helo"}, style};
    }

    void runToEnd(const AIAction& action, const ScriptedAnswer& answer) {
        server.enqueue(answer);
        model.run(action);
        ASSERT_TRUE(waitUntil([&] { return !model.isStreaming(); }));
    }

    StandInMessagesServer server;
    HTTPClient http;
    AnthropicClient client{http};
    OverlayViewModel model = make();
    QSignalSpy applied{&model, &OverlayViewModel::applyRequested};
    QSignalSpy dismissed{&model, &OverlayViewModel::dismissRequested};
};

TEST_F(OverlayViewModelTest, OffersTheLastThreePromptsFirst) {
    UserDefaults::standard().setValue("recentQuickActionIDs", QJsonArray{"junk", UUID::text(prompt("Fix").id)});
    EXPECT_EQ(outline(model), ">Fix Ask Brief");

    for (const char* name : {"Calm", "Deleted", "Fix", "Echo"})
        QuickActionRecents::record(prompt(name));
    EXPECT_EQ(UserDefaults::standard().value("recentQuickActionIDs").toArray().size(), 3);
    model.showAllActions();
    EXPECT_EQ(outline(model), ">Echo Fix Ask Brief Calm new");
}

TEST_F(OverlayViewModelTest, WalksThroughTheStagesOfEachStyle) {
    model.expand();
    model.moveHighlight(-1);
    EXPECT_EQ(outline(model), "Ask Brief Calm >all");
    model.activate(*model.highlightedRow());
    EXPECT_EQ(outline(model), ">Ask Brief Calm Fix Echo new");
    EXPECT_TRUE(model.goBack());
    EXPECT_EQ(model.stage(), Stage::menu);
    EXPECT_TRUE(model.goBack());
    EXPECT_FALSE(model.goBack());

    OverlayViewModel toolbar = make(QuickActionsStyle::toolbar);
    toolbar.expand();
    EXPECT_EQ(toolbar.stage(), Stage::list);
    toolbar.setQuery("fix");
    EXPECT_TRUE(toolbar.goBack());
    EXPECT_EQ(toolbar.stage(), Stage::collapsed);
    EXPECT_EQ(toolbar.query(), "");
}

TEST_F(OverlayViewModelTest, SearchesNamesAndAliases) {
    model.showAllActions();
    model.moveHighlight(1);
    model.setQuery("  FIX ");
    EXPECT_EQ(outline(model), ">Fix Echo new");
    model.moveHighlight(1);
    model.setQuery("  FIX ");
    EXPECT_EQ(outline(model), "Fix >Echo new");

    model.setQuery("nothing");
    EXPECT_EQ(outline(model), ">new");
    QSignalSpy settings{&model, &OverlayViewModel::settingsRequested};
    model.activate(*model.highlightedRow());
    ASSERT_EQ(settings.size(), 1);
    EXPECT_EQ(settings[0][0].value<SettingsRoute>(), SettingsRoute::newPrompt());
    EXPECT_EQ(dismissed.size(), 1);
}

TEST_F(OverlayViewModelTest, RunsOnThePromptsModelOrElseTheCurrentDefault) {
    AIAction action = prompt("Fix");
    runToEnd(action, ScriptedAnswer::text("a"));
    PreferencesManager::anthropicModel.set("claude-haiku-4-5");
    runToEnd(action, ScriptedAnswer::text("b"));
    action.modelOverride = "claude-opus-4-8";
    runToEnd(action, ScriptedAnswer::text("c"));

    QStringList models;
    for (const MessagesRequest& request : server.requests())
        models << request.model();
    EXPECT_EQ(models, QStringList({"claude-opus-4-8", "claude-haiku-4-5", "claude-opus-4-8"}));
    EXPECT_EQ(model.answer(), "c");
}

TEST_F(OverlayViewModelTest, ReplacePastesTheAnswerAsStreamedAndApplyWithoutItsMarks) {
    runToEnd(prompt("Fix", PromptOutput::replace), ScriptedAnswer::deltas({"**hel", "lo**"}));
    model.apply();
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[0], QVariantList({"**hello**", false}));
    EXPECT_EQ(applied[1], QVariantList({"hello", true}));
}

// Only the user can tell whether a fragment may take the place of their text.
TEST_F(OverlayViewModelTest, AnAnswerThatWasCutShortOrFailedPartwayStaysForReview) {
    const ScriptedAnswer whole = ScriptedAnswer::deltas({"hel", "lo"});
    ScriptedAnswer failing = whole;
    failing.pieces[1] = "event: error\ndata: {\"type\":\"error\",\"error\":{\"type\":\"overloaded_error\","
                        "\"message\":\"Overloaded\"}}\n\n";
    struct Case {
        ScriptedAnswer answer;
        QString notice;
        bool fails = false;
    };
    const QString cutShort = "The answer was cut short.";
    const QList<Case> cases{
        {ScriptedAnswer::text("hel", "max_tokens"), cutShort},
        {whole.cutAt(whole.pieces[0].size()), "", true},
        {whole.droppedAt(whole.pieces[0].size() + 10), "", true},
        {failing, "", true},
    };
    for (const PromptOutput output : {PromptOutput::replace, PromptOutput::copy}) {
        for (const auto& [answer, notice, fails] : cases) {
            runToEnd(prompt("Fix", output), answer);
            EXPECT_EQ(model.state(), State::result);
            EXPECT_EQ(model.answer(), "hel");
            EXPECT_EQ(model.notice(), notice);
            EXPECT_EQ(model.errorMessage().isEmpty(), !fails) << model.errorMessage().toStdString();
        }
    }
    EXPECT_EQ(applied.size() + dismissed.size(), 0);

    model.apply();
    EXPECT_EQ(applied.size(), 1);
    runToEnd(prompt("Fix"), whole);
    EXPECT_EQ(model.notice(), "");
    EXPECT_EQ(model.errorMessage(), "");
}

TEST_F(OverlayViewModelTest, AnEmptyAnswerIsAnErrorAndReplacesNothing) {
    runToEnd(prompt("Fix", PromptOutput::replace), ScriptedAnswer::deltas({""}));
    model.apply();
    EXPECT_EQ(model.state(), State::error);
    EXPECT_EQ(model.errorMessage(), "Empty response from the model.");
    EXPECT_EQ(applied.size(), 0);
}

TEST_F(OverlayViewModelTest, StopHangsUpAndKeepsWhatHasArrived) {
    const auto start = [&](int requestCount) {
        server.enqueue(ScriptedAnswer::deltas({"hel", "lo"}).held());
        model.run(prompt("Fix", PromptOutput::replace));
        return waitUntil([&] { return server.requests().size() == requestCount; });
    };
    model.expand();
    ASSERT_TRUE(start(1));
    model.stop();
    EXPECT_EQ(model.state(), State::chips);
    EXPECT_EQ(model.stage(), Stage::menu);
    ASSERT_TRUE(waitUntil([&] { return server.abandonedCount() == 1; }));

    ASSERT_TRUE(start(2));
    server.release();
    ASSERT_TRUE(waitUntil([&] { return model.state() == State::result; }));
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return server.abandonedCount() == 2; }));
    EXPECT_EQ(model.answer(), "hel");
    EXPECT_FALSE(model.isStreaming());
    EXPECT_EQ(applied.size(), 0);
}

} // namespace
} // namespace tolva::test
