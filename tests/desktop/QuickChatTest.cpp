// Open the chat panel over a real application, and talk to the stand-in model with real keys and clicks.

#include "support/ChatHistory.h"
#include "support/DesktopTest.h"
#include "support/OtherWindow.h"
#include "support/StandInGateway.h"
#include "support/StandInMessagesServer.h"

#include <QJsonArray>

namespace tolva::test {
namespace {

const QString hotkey = "super+shift+d";
const QString screenshotHotkey = "super+shift+1";
const QString firstComposer = "Ask anything…";
const QString composer = "Ask follow-up";
const QString capture = "Capture a region to ask about";

class QuickChat : public DesktopTest {
protected:
    RunningTolva& start(Launch options = {}) {
        answerWith(ScriptedAnswer::text("An **answer**."));
        options.defaults["quickActionsTrigger"] = "hotkey";
        options.environment.insert(gateway.environment());
        options.environment.insert(
            {{"ANTHROPIC_BASE_URL", server.baseURL()}, {"ANTHROPIC_API_KEY", StandInMessagesServer::apiKey}});
        m_tolva = &launch(options);
        return *m_tolva;
    }

    void answerWith(const ScriptedAnswer& answer) { server.answerChat(answer, "“A <b>title</b>”"); }

    void open() {
        desktop().press(hotkey);
        waitForTyping(firstComposer);
    }

    void waitForTyping(const QString& field) {
        requireThat(field + " takes typing", [&] {
            const auto control = m_tolva->find(field);
            const auto window = desktop().screen().focusedWindow();
            return control && control->focused && window && window->pid == m_tolva->pid();
        });
    }

    void waitForInput(const QString& field, const QString& text) {
        requireThat(field + " holds " + text, [&] {
            const auto control = m_tolva->find(field);
            return control && control->text == text;
        });
    }

    void ask(const QString& text) {
        desktop().type(text);
        desktop().press("Return");
    }

    void waitUntilClosed() {
        requireThat("the panel has closed", [this] { return m_tolva->windows().isEmpty(); });
    }

    /// Once it has come to rest.
    QRect panel() { return m_tolva->waitFor("Quick Chat").geometry; }

    MessagesRequest question(qsizetype index) {
        requireThat("the model has been asked", [&] { return server.chatRequests().size() > index; });
        return server.chatRequests().at(index);
    }

    QJsonArray saved() { return m_tolva->json("conversations.json")["conversations"].toArray(); }

    StandInMessagesServer server;
    StandInGateway gateway;

private:
    RunningTolva* m_tolva = nullptr;
};

TEST_F(QuickChat, AsksAboutTheSelectionAndGivesTheKeyboardBack) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo wrld"};
    editor.selectAll();
    requireThat("the text is selected", [&] { return desktop().read(Selection::primary) == "helo wrld"; });

    open();
    ask("why");
    EXPECT_EQ(question(0).lastMessageText(), "helo wrld\n\nwhy");
    tolva.waitForText("An answer.");
    tolva.waitFor("A <b>title</b>", "label");

    waitForTyping(composer);
    ask("and then");
    EXPECT_EQ(question(1).body["messages"].toArray().size(), 3);
    tolva.waitUntilGone("Stop");
    requireThat("the copy is confirmed", [&] { // So briefly that a slow look can miss it.
        tolva.click("Copy");
        return tolva.find("Copied").has_value();
    });
    EXPECT_EQ(desktop().clipboardText(), "An **answer**.");

    desktop().type("draft");
    waitForInput(composer, "draft");
    desktop().press("Escape");
    waitForInput(composer, "");
    desktop().press("Escape");
    waitUntilClosed();
    desktop().type("back");
    editor.waitForText("back");
    EXPECT_FALSE(tolva.log().contains("helo"));
    EXPECT_FALSE(tolva.log().contains("QPainter")) << tolva.log().toStdString();
}

TEST_F(QuickChat, ReadsTheControlThatHasTheFocusNowAndNotTheOneOfLastTime) {
    start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo wrld"};
    open();
    desktop().press("Escape");
    waitUntilClosed();

    desktop().press("ctrl+f");
    desktop().type("needle");
    desktop().press("shift+Home");
    requireThat("the search text is selected", [&] { return desktop().read(Selection::primary) == "needle"; });
    desktop().keyDown(hotkey);
    await(sleepFor(100ms, {})); // As long as a finger rests on a key.
    desktop().keyUp(hotkey);
    waitForInput(firstComposer, "needle\n\n");
}

TEST_F(QuickChat, AnAnswerOutlivesThePanelAndWhatHasArrivedOutlivesQuitting) {
    auto& tolva = start();
    answerWith(ScriptedAnswer::deltas({"one ", "two ", "three"}).held());
    open();
    ask("count");
    server.release();
    tolva.waitForText("one");
    tolva.click("Close");
    waitUntilClosed();

    open();
    server.releaseAll();
    requireThat("the whole answer is saved",
                [&] { return saved().at(0)["messages"][1]["content"] == "one two three"; });

    ask("again");
    server.release();
    tolva.waitForText("one");
    EXPECT_EQ(tolva.quit(), 0);
    EXPECT_EQ(saved().at(0)["messages"][1]["content"], "one ");
}

TEST_F(QuickChat, TheHotkeyStopsAnAnswerAndRetryMendsAFailedOne) {
    auto& tolva = start();
    answerWith(ScriptedAnswer::text("never").held());
    open();
    ask("first");
    question(0);
    desktop().press(hotkey);
    tolva.waitUntilGone("Stop");

    answerWith(ScriptedAnswer::failure(529, "overloaded_error", "Overloaded"));
    waitForTyping(composer);
    ask("second");
    tolva.waitForText("API error 529");
    answerWith(ScriptedAnswer::text("At last."));
    tolva.click("Retry");
    tolva.waitForText("At last.");
    tolva.waitUntilGone("Stop");

    desktop().press(hotkey);
    waitUntilClosed();
}

TEST_F(QuickChat, ClosesWhenTheUserTurnsAwayUnlessPinned) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad};
    tolva.chooseFromTray("Quick Chat");
    waitForTyping(firstComposer);
    desktop().click(editor.startOfText());
    waitUntilClosed();

    open();
    editor.focus();
    waitUntilClosed();

    open();
    tolva.click("Pin (stay open on outside click)");
    desktop().click(editor.startOfText());
    requireThat("the editor has the keyboard", [&] {
        const auto window = desktop().screen().focusedWindow();
        return window && window->pid == editor.pid();
    });
    desktop().type("there");
    editor.waitForText("there");
    tolva.click(firstComposer);
    waitForTyping(firstComposer);
    desktop().type("here");
    waitForInput(firstComposer, "here");
}

TEST_F(QuickChat, GrowsWithItsTextAndIsResizedByItsRim) {
    startDesktop({.compositor = false});
    auto& tolva = start({.defaults = {{"quickChatPanelPosition", "bottomLeft"}}});
    open();
    const QRect first = panel();
    EXPECT_EQ(first.size(), QSize(680, 60));
    EXPECT_EQ(first.left(), 24);

    for (int line = 0; line < 10; ++line)
        desktop().press("a shift+Return");
    requireThat("it is as high as it gets", [&] { return panel().height() == 180; });
    EXPECT_EQ(panel().bottom(), first.bottom());

    desktop().press("Return");
    requireThat("it has opened up", [&] { return panel().size() == QSize(720, 640); });
    const QPoint corner = panel().topRight() + QPoint{-2, 10};
    desktop().drag(corner, corner + QPoint{-400, 400});
    requireThat("it is as small as it gets", [&] { return panel().size() == QSize(520, 360); });
    desktop().type("/");
    tolva.waitFor("Dismiss");
    EXPECT_TRUE(panel().contains(tolva.waitFor(composer).geometry));

    tolva.click("New chat");
    requireThat("it is back in its place", [&] { return panel() == first; });
}

TEST_F(QuickChat, OpensUpBesideABarThatOnlyReservesItsStrip) {
    startDesktop({.compositor = false, .windowManager = "i3"});
    start({.defaults = {{"quickChatPanelPosition", "bottomLeft"}}});
    open();
    desktop().type("Hello");
    desktop().press("Return");
    requireThat("it has opened up", [&] { return panel().height() > 200; });
    EXPECT_LT(panel().bottom(), desktop().waitForWindow("i3bar").geometry.top());
}

TEST_F(QuickChat, OpensUpClearOfTheDocksThatTheWindowManagerStacksAtAnEdge) {
    startDesktop({.compositor = false, .windowManager = "i3"});
    start({.defaults = {{"quickChatPanelPosition", "bottomLeft"}}});
    const QRect bar = desktop().waitForWindow("i3bar").geometry;
    // A dock without a strut, started after Tolva: i3 stacks it with its bar along the bottom.
    const OtherWindow dock{desktop().environment().value("DISPLAY"),
                           {0, bar.bottom() - 27, bar.width(), 28},
                           Qt::darkGreen,
                           OtherWindow::Kind::dock};
    const auto docks = [&] { return desktop().waitForWindow("i3bar").geometry | dock.geometry(); };
    requireThat("the docks are stacked", [&] { return docks().height() == bar.height() + 28; });

    open();
    desktop().type("Hello");
    desktop().press("Return");
    requireThat("it has opened up", [&] { return panel().height() > 200; });
    EXPECT_LT(panel().bottom(), docks().top());
}

TEST_F(QuickChat, ThePaletteFillsInTheSelectionOrSendsWhatWasWritten) {
    const QJsonObject prompt{{"id", "11111111-2222-3333-4444-555555555555"},
                             {"name", "Zap"},
                             {"icon", "sparkles"},
                             {"systemPrompt", "Zap it."},
                             {"modelOverride", "claude-haiku-4-5"},
                             {"userMessageTemplate", "<{{selection}}|{{clipboard}}>"}};
    const QJsonObject library{{"version", 3}, {"actions", QJsonArray{prompt}}};
    auto& tolva = start({.files = {{"prompts.json", QJsonDocument{library}.toJson()}}});
    const Editor editor{desktop(), EditorKind::mousepad, "helo wrld"};
    desktop().setClipboardText("copied");
    editor.selectAll();
    requireThat("the text is selected", [&] { return desktop().read(Selection::primary) == "helo wrld"; });

    open();
    desktop().press("ctrl+a"); // Takes PRIMARY, at which the editor drops its selection.
    ask("/zap");
    waitForInput(firstComposer, "<helo wrld|copied>");
    tolva.click("Clear model override");
    tolva.waitUntilGone("Next message → haiku");

    desktop().press("Escape");
    desktop().type("my notes /");
    tolva.waitFor("RECENTLY USED");
    tolva.click("Zap");
    EXPECT_EQ(question(0).lastMessageText(), "<my notes|copied>");
    EXPECT_EQ(question(0).system(), "Zap it.");
    EXPECT_EQ(question(0).model(), "claude-haiku-4-5");
    tolva.waitFor("Zap", "label");
}

TEST_F(QuickChat, TheHistoryIsSearchedOpenedBranchedAndPruned) {
    auto& tolva = start({.files = {{"conversations.json", conversationsFile(chatHistory(40, 2))}}});
    open();
    tolva.click("History");
    tolva.hover("Conversation 1");
    tolva.click("Delete");
    tolva.waitUntilGone("Conversation 1");
    EXPECT_FALSE(tolva.find("Conversation 39"));

    tolva.fill("Search", "nothing says this");
    tolva.waitFor("No matches");
    tolva.fill("Search", "conversation 39");
    tolva.waitFor("Conversation 39");
    desktop().press("Down Return");
    tolva.waitUntilGone("Search");
    waitForTyping(composer);

    tolva.click("Branch Chat");
    tolva.waitFor("Conversation 39 (fork)");
    tolva.quit();
    EXPECT_EQ(saved().size(), 40);
}

TEST_F(QuickChat, AReaderWhoScrolledAwayStaysThereAndIsToldOfTheEnd) {
    auto& tolva = start();
    answerWith(ScriptedAnswer::deltas({QString{"A line.\n\n"}.repeated(60), "The end."}).held());
    open();
    ask("go on");
    server.release();
    tolva.waitForText("A line.");
    tolva.waitUntilGone("You");

    desktop().scroll(panel().center(), -40);
    tolva.waitFor("You");
    server.releaseAll();
    tolva.waitFor("Reply finished");
    EXPECT_TRUE(tolva.find("You"));
    tolva.click("Reply finished");
    tolva.waitUntilGone("You");
    tolva.waitUntilGone("Reply finished");
}

TEST_F(QuickChat, AScreenReaderWalksThePanelWhileAnswersStreamInAndItsScrollBarComesAndGoes) {
    startDesktop({.compositor = false});
    // Memory that was never written holds garbage, as it does in a long run, and not the zeros of a new heap.
    auto& tolva =
        start({.defaults = {{"quickChatPanelPosition", "bottomLeft"}}, .environment = {{"MALLOC_PERTURB_", "165"}}});
    open();
    const ScreenReader reader{desktop(), tolva.pid()};
    const auto waitForWalk = [&] {
        const int walks = reader.walks();
        requireThat("the reader has walked the panel again", [&] { return reader.walks() > walks + 1; });
    };
    QStringList lines;
    for (int line = 0; line < 20; ++line)
        lines << QString{"Line %1 of a long answer.\n\n"}.arg(line);
    for (int chat = 0; chat < 3; ++chat) {
        answerWith(ScriptedAnswer::deltas(lines).held());
        ask("go on");
        question(chat);
        for (int line = 0; line < lines.size(); ++line) {
            server.release();
            waitForWalk();
        }
        server.releaseAll();
        tolva.waitUntilGone("Stop");

        // Taller, the panel shows the whole answer, and the scroll bar that the reader has seen goes.
        const QPoint corner = panel().topRight() + QPoint{-2, 10};
        desktop().drag(corner, corner + QPoint{0, -360});
        requireThat("the panel has grown", [&] { return panel().height() == 1000; });
        waitForWalk();
        tolva.click("New chat");
        waitForTyping(firstComposer);
    }
}

TEST_F(QuickChat, ScreenshotsAndPastedFilesGoOutWithTheMessage) {
    auto& tolva = start({.files = {{"~/<b>notes.txt", "remember"}}});
    const auto pickRegion = [&] {
        requireThat("the selector has the keyboard", [&] {
            const auto window = desktop().screen().focusedWindow();
            return window && window->geometry.size() == QSize(1920, 1080);
        });
        desktop().drag({100, 100}, {300, 220});
    };
    const auto waitForAttachments = [&](int count) {
        requireThat("they are attached", [&] { return tolva.findAll("Remove").size() == count; });
        waitForTyping(composer);
    };

    desktop().press(screenshotHotkey);
    pickRegion();
    waitForAttachments(1);
    desktop().type("what");
    tolva.click(capture);
    pickRegion();
    waitForAttachments(2);

    desktop().write(Selection::clipboard, "copy\n" + QUrl::fromLocalFile(tolva.path("~/<b>notes.txt")).toEncoded(),
                    "x-special/gnome-copied-files");
    desktop().press("ctrl+v");
    tolva.waitFor("<b>notes.txt");
    tolva.click("Remove");
    waitForAttachments(2);
    desktop().press("Return");

    const QJsonValue content = question(0).body["messages"].toArray().at(0)["content"];
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(content[0]["source"]["data"].toString().toLatin1())).size(),
              QSize(200, 120));
    EXPECT_TRUE(content[1]["text"].toString().contains("remember"));
    EXPECT_EQ(content[2]["text"], "what");
}

TEST_F(QuickChat, DictationGoesIntoTheComposerAndEndsWithThePanel) {
    gateway.transcription.setTranscript("Hello World");
    auto& tolva = start();
    const auto isMicrophoneOpen = [&] { return desktop().run({"pactl", "list", "source-outputs"}).contains("olva"); };
    open();
    desktop().type("say");
    tolva.click("Dictation");
    tolva.waitFor("Stop dictation");
    desktop().press("Return");
    waitForInput(firstComposer, "say Hello World");
    EXPECT_TRUE(server.requests().isEmpty());

    tolva.click("Dictation");
    tolva.waitFor("Stop dictation");
    EXPECT_TRUE(isMicrophoneOpen());
    desktop().click({300, 300});
    waitUntilClosed();
    requireThat("the microphone is closed", [&] { return !isMicrophoneOpen(); });
}

} // namespace
} // namespace tolva::test
