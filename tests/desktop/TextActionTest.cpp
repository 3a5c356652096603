// Select text in a real application, run a prompt on it, and see the answer take its place.

#include "core/UUID.h"
#include "support/DesktopTest.h"
#include "support/StandInMessagesServer.h"

#include <QJsonArray>
#include <QTcpServer>

#include <csignal>
#include <thread>

namespace tolva::test {
namespace {

const QString dot = "Quick actions";
const QString unpin = "Unpin (outside clicks will dismiss)";
const QString quickActionsHotkey = "super+alt+q";

/// The library of these tests. Each prompt sends the bare selection.
struct Prompt {
    QString name;
    QString output;
    QString hotkey;
    bool isHidden = false;

    QString id() const { return UUID::text(UUID::nameBased(UUID::urlNamespace, name)); }
};

const Prompt replacing{"Mend", "replace", "Super+Alt+M", true};
const Prompt reviewing{"Polish", "review", "Super+Alt+P"};
const Prompt copying{"Quote", "copy", "Super+Alt+U"};

class TextAction : public DesktopTest {
protected:
    RunningTolva& start(QJsonObject defaults = {}, const QString& apiKey = StandInMessagesServer::apiKey) {
        QJsonArray actions;
        for (const Prompt& prompt : {replacing, reviewing, copying}) {
            actions.append(QJsonObject{{"id", prompt.id()},
                                       {"name", prompt.name},
                                       {"icon", "sparkles"},
                                       {"systemPrompt", prompt.name + " it."},
                                       {"isHidden", prompt.isHidden},
                                       {"output", prompt.output}});
            defaults["shortcut.prompt." + prompt.id()] = prompt.hotkey;
        }
        defaults["shortcut.showQuickActions"] = "Super+Alt+Q";
        m_tolva = &launch({
            .defaults = defaults,
            .files = {{"prompts.json", QJsonDocument{QJsonObject{{"version", 3}, {"actions", actions}}}.toJson()}},
            .environment = {{"ANTHROPIC_BASE_URL", server.baseURL()}, {"ANTHROPIC_API_KEY", apiKey}},
        });
        desktop().movePointer({700, 450});
        return *m_tolva;
    }

    void pressHotkey(const Prompt& prompt) { desktop().press(prompt.hotkey.toLower()); }

    /// Selects everything and runs the prompt by its hotkey.
    void run(const Prompt& prompt, const Editor& editor, const ScriptedAnswer& answer) {
        server.enqueue(answer);
        editor.selectAll();
        m_tolva->waitFor(dot);
        pressHotkey(prompt);
    }

    void waitForKeyboardIn(qint64 pid) {
        requireThat("the keyboard has moved", [&] {
            const auto window = desktop().screen().focusedWindow();
            return window && window->pid == pid;
        });
    }

    void waitUntilClosed() {
        requireThat("the overlay has closed", [this] { return m_tolva->windows().isEmpty(); });
    }

    void waitForClipboard(const QString& text) {
        requireThat("the clipboard holds " + text, [&] { return desktop().clipboardText() == text; });
    }

    QString lastInput() const { return server.requests().value(server.requests().size() - 1).lastMessageText(); }

    StandInMessagesServer server;

private:
    RunningTolva* m_tolva = nullptr;
};

class TextActionIn : public TextAction, public testing::WithParamInterface<EditorKind> {};

TEST_P(TextActionIn, TheDotLeadsToAnAnswerThatReplacesTheSelection) {
    auto& tolva = start();
    const Editor editor{desktop(), GetParam(), "helo wrld"};
    desktop().write(Selection::clipboard, "<b>kept</b>", "text/html");
    server.enqueue(ScriptedAnswer::text("Hello, **snake_case** world."));

    editor.dragAcrossFirstLine();
    tolva.waitFor(dot);
    EXPECT_EQ(desktop().screen().focusedWindow().value().pid, editor.pid());
    tolva.click(dot);
    tolva.click(reviewing.name);
    tolva.click("Apply");

    editor.waitForText("Hello, snake_case world.");
    EXPECT_EQ(lastInput(), "helo wrld");
    requireThat("the clipboard is back",
                [&] { return desktop().read(Selection::clipboard, "text/html") == "<b>kept</b>"; });
    waitUntilClosed();
    EXPECT_FALSE(tolva.log().contains("helo"));
    EXPECT_FALSE(tolva.log().contains(StandInMessagesServer::apiKey));
}

TEST_F(TextAction, ApplyGetsTheKeyboardBackFromAWindowManagerThatLostTrackOfIt) {
    startDesktop({.compositor = false, .windowManager = "xfwm4", .keyboardLayout = "fr"});
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    server.enqueue(ScriptedAnswer::text("Hello."));

    editor.selectAll();
    tolva.click(dot);
    tolva.click(reviewing.name);
    waitForKeyboardIn(tolva.pid());
    tolva.click("Apply");

    editor.waitForText("Hello.");
}

TEST_P(TextActionIn, TheChipsLeadToTheListWhichWorksByKeyboard) {
    startDesktop({.compositor = false});
    auto& tolva = start({{"quickActionsStyle", "toolbar"}});
    const Editor editor{desktop(), GetParam(), "helo 👋 שלום"};
    server.enqueue(ScriptedAnswer::text("مرحبا 🌍"));

    editor.selectAll();
    tolva.click("All prompts");
    tolva.waitFor("Search prompts…");
    EXPECT_FALSE(tolva.find(replacing.name));
    waitForKeyboardIn(tolva.pid());
    desktop().type("translate");
    tolva.waitUntilGone(reviewing.name);
    desktop().press("Up Up Return");
    tolva.waitFor("Apply");
    desktop().press("Return");

    editor.waitForText("مرحبا 🌍");
    tolva.waitForLog("run action: Translate → TR");
    EXPECT_TRUE(lastInput().contains("helo 👋 שלום")) << lastInput().toStdString();
}

TEST_P(TextActionIn, PromptHotkeysRunOnTheSelectionAlsoWhileTheOverlayHasTheKeyboard) {
    auto& tolva = start({{"quickActionsTrigger", "hotkey"}});
    const Editor editor{desktop(), GetParam(), "helo wrld"};
    server.enqueue(ScriptedAnswer::text("Not this one."));
    server.enqueue(ScriptedAnswer::text("Hello *world*"));

    editor.dragAcrossFirstLine();
    requireThat("the text is selected", [&] { return desktop().read(Selection::primary).startsWith("helo wrld"); });
    pressHotkey(reviewing);
    tolva.waitFor("Apply");
    // Selecting in the answer must not cost the source its selection.
    desktop().click(tolva.waitFor("Not this one.").geometry.topLeft() + QPoint{10, 10}, Button::left, 2);
    pressHotkey(replacing);

    editor.waitForText("Hello *world*");
    EXPECT_EQ(lastInput(), "helo wrld");
    EXPECT_FALSE(tolva.log().contains("SelectionObserver started"));
    // The log names the keys that were pressed.
    EXPECT_TRUE(tolva.log().contains(GetParam() == EditorKind::xterm ? "Shift+Ins synthesised" : "Ctrl+V synthesised"))
        << tolva.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, TextActionIn,
                         testing::Values(EditorKind::mousepad, EditorKind::featherpad, EditorKind::chromium,
                                         EditorKind::xterm),
                         testing::PrintToStringParamName());

TEST_F(TextAction, CopiesTheAnswerForPageTextAcrossParagraphs) {
    auto& tolva = start({{"quickActionsStyle", "toolbar"}});
    const Editor page = Editor::page(desktop(), "<p>First thought.</p><p>Second <b>thought</b>.</p>");
    server.enqueue(ScriptedAnswer::text("Two **thoughts**."));

    page.selectAll();
    tolva.click(copying.name);

    waitForClipboard("Two **thoughts**.");
    EXPECT_EQ(lastInput().simplified(), "First thought. Second thought.");
    waitUntilClosed();
}

TEST_F(TextAction, OnlyTheQuickActionsHotkeySelectsTheWholeField) {
    auto& tolva = start({{"quickActionsTrigger", "hotkey"}});
    const Editor editor{desktop(), EditorKind::mousepad, "all of it"};
    pressHotkey(reviewing);
    tolva.waitForLog("Prompt hotkey ignored: nothing selected (Polish)");

    desktop().press(quickActionsHotkey);
    tolva.waitFor(dot);
    tolva.waitForLog("present overlay: (9 chars)");
}

TEST_F(TextAction, ThePickerFollowsTheSelectionAndGivesWayToClicksAndTyping) {
    auto& tolva = start({{"quickActionsDotTrigger", "hover"}});
    const Editor editor{desktop(), EditorKind::mousepad, "one two three"};

    desktop().press("ctrl+Home ctrl+shift+Right");
    tolva.waitFor(dot);
    desktop().press("ctrl+shift+Right ctrl+c");
    tolva.waitForLog("present overlay: (7 chars)");
    EXPECT_FALSE(tolva.log().contains("dismiss overlay"));
    desktop().press("End");
    waitUntilClosed();

    editor.selectAll();
    tolva.hover(dot);
    tolva.waitFor("All actions");
    waitForKeyboardIn(tolva.pid());
    desktop().click(editor.startOfText());
    waitUntilClosed();
    desktop().type("zero ");
    editor.waitForText("zero one two three");
}

TEST_F(TextAction, EscapeTakesOneStepBackAtATimeAndLeavesTheSelectionAsItWas) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    editor.selectAll();
    tolva.click(dot);
    tolva.click("All actions");
    tolva.waitFor("Search prompts…");
    desktop().press("Escape");
    tolva.waitFor("All actions");

    server.enqueue(ScriptedAnswer::deltas({"Hel", "lo"}).held());
    tolva.click(reviewing.name);
    tolva.waitForText("Contacting Claude…");
    requireThat("the request has arrived", [&] { return server.requests().size() == 1; });
    desktop().press("Escape");
    tolva.waitFor("recent");
    requireThat("the request is cancelled", [&] { return server.abandonedCount() == 1; });

    server.enqueue(ScriptedAnswer::deltas({"Hel", "lo"}).held());
    server.release();
    tolva.click(reviewing.name);
    tolva.waitFor("Stop");
    // One at a time: with accessibility on, a key that is no shortcut arrives late, and Escape could overtake it.
    desktop().press("Return");
    tolva.waitFor("Stop");
    desktop().press("Escape");
    tolva.waitFor("Apply");
    desktop().press("Escape");
    waitUntilClosed();

    waitForKeyboardIn(editor.pid());
    desktop().type("x");
    editor.waitForText("x");
}

TEST_F(TextAction, TheResultsButtonsStopCopyRetryAndReadAloud) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    server.release();
    run(reviewing, editor, ScriptedAnswer::deltas({"**Half**", " and half"}).held());
    tolva.click("Stop");
    tolva.click("Copy to clipboard");
    waitForClipboard("**Half**");

    server.enqueue(ScriptedAnswer::text(QString{"A long answer. "}.repeated(200) + "The end."));
    tolva.click("Retry");
    tolva.waitForText("The end.");
    tolva.waitFor("Apply");
    tolva.click("Read aloud");
    tolva.click("Stop");
    tolva.waitFor("Read aloud");

    tolva.click("Close");
    waitUntilClosed();
    EXPECT_EQ(editor.text(), "helo");
}

TEST_F(TextAction, APinnedAnswerLetsTheUserWorkOnUntilItIsUnpinned) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    run(reviewing, editor, ScriptedAnswer::deltas({"Hello"}).held());
    tolva.waitFor("Cancel");
    waitForKeyboardIn(tolva.pid());

    desktop().click(editor.startOfText());
    waitForKeyboardIn(editor.pid());
    server.releaseAll();
    tolva.waitFor("Apply");
    desktop().type("oh ");
    editor.waitForText("oh helo");

    tolva.click(unpin);
    tolva.waitFor("Pin (keep open)");
    desktop().click(editor.startOfText());
    waitUntilClosed();
}

TEST_F(TextAction, AHotkeyOverADraggedResultRunsOnTheNewSelectionAndLeavesThePanelInPlace) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "old\nnew"};
    run(reviewing, editor, ScriptedAnswer::text("First answer"));
    tolva.waitFor("Apply");
    const QPoint close = tolva.waitFor("Close").center();
    const QPoint grip = close + QPoint{200, 0};
    const QPoint distance{300, 200};
    desktop().drag(grip, grip + distance);

    desktop().click(editor.startOfText());
    waitForKeyboardIn(editor.pid());
    desktop().press("ctrl+End shift+Home");
    tolva.waitForLog("present overlay: (3 chars)");
    EXPECT_TRUE(tolva.shows("old"));
    EXPECT_EQ(tolva.waitFor("Close").center(), close + distance);

    server.enqueue(ScriptedAnswer::text("NEW"));
    pressHotkey(replacing);
    editor.waitForText("old\nNEW");
    EXPECT_EQ(lastInput(), "new");
}

TEST_F(TextAction, TheGearOpensTheSettingsAndLeavesTheAnswerShowing) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    run(reviewing, editor, ScriptedAnswer::text("Hello"));
    tolva.waitFor("Apply");
    tolva.click("Edit prompt / settings");
    requireThat("the settings have the keyboard", [&] {
        const auto window = desktop().screen().focusedWindow();
        return window && window->managed && window->pid == tolva.pid();
    });

    tolva.click("Apply");
    editor.waitForText("Hello");
}

TEST_F(TextAction, FailuresAreShownAndAFragmentWaitsForTheUser) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    run(replacing, editor, ScriptedAnswer::failure(529, "overloaded_error", "Overloaded"));
    tolva.waitForText("API error 529: ");

    const ScriptedAnswer half = ScriptedAnswer::deltas({"Half", " and half"});
    server.enqueue(half.droppedAt(half.pieces[0].size() + 10));
    tolva.click("Retry");
    tolva.waitForLog("Stream failed: ");
    tolva.waitForText("Half");
    tolva.click("Copy to clipboard");
    waitForClipboard("Half");
    EXPECT_EQ(editor.text(), "helo");

    server.enqueue(ScriptedAnswer::text("Hel", "max_tokens"));
    tolva.click("Retry");
    tolva.waitForText("The answer was cut short.");
    EXPECT_EQ(editor.text(), "helo");

    tolva.click("Apply");
    editor.waitForText("Hel");
}

TEST_F(TextAction, WithoutAKeyNothingIsSent) {
    auto& tolva = start({}, "");
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    run(reviewing, editor, ScriptedAnswer::text("Hello"));
    tolva.waitForText("Anthropic API key is not configured.");
    tolva.click("Dismiss");
    waitUntilClosed();
    EXPECT_TRUE(server.requests().isEmpty());
}

class TextActionUnder : public TextAction, public testing::WithParamInterface<const char*> {};

// The manager saw the answer last. One that reads each change puts back what it saw last once the clipboard is
// empty; the other takes over what an application hands it as it quits.
TEST_P(TextActionUnder, TheClipboardGivenBackOutlivesTolva) {
    startDesktop({.compositor = false, .clipboardManager = GetParam()});
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    for (const bool quitsWhileLent : {true, false}) {
        SCOPED_TRACE(quitsWhileLent ? "quitting as the answer is pasted" : "quitting as the clipboard comes back");
        const QString answer = quitsWhileLent ? "Hello" : "Hello again";
        desktop().setClipboardText("kept");
        run(replacing, editor, ScriptedAnswer::text(answer));
        if (quitsWhileLent) {
            tolva.waitForLog("Ctrl+V synthesised");
        } else {
            editor.waitForText(answer);
            waitForClipboard("kept");
        }
        ASSERT_EQ(tolva.quit(), 0);
        requireThat("the clipboard has an owner again", [&] { return !desktop().clipboardText().isEmpty(); });
        EXPECT_EQ(desktop().clipboardText(), "kept");
        tolva.restart();
    }
}

INSTANTIATE_TEST_SUITE_P(, TextActionUnder, testing::Values("parcellite", "mate"),
                         [](const auto& info) { return std::string(info.param); });

class TextActionQuitting : public TextAction, public testing::WithParamInterface<const char*> {};

// The editor is busy from the click on Apply, and Tolva is asked to quit while the paste is on its way: before its keys
// are sent, and before the editor could fetch the answer.
TEST_P(TextActionQuitting, AnApplyUnderWayStillArrivesAndTheClipboardComesBack) {
    const QString manager = GetParam();
    startDesktop({.compositor = false, .clipboardManager = manager});
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    desktop().setClipboardText("kept");
    run(reviewing, editor, ScriptedAnswer::text("Hello"));
    tolva.waitFor("Apply");

    editor.freeze();
    tolva.click("Apply");
    const auto clicked = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(clicked + 200ms);
    ::kill(static_cast<pid_t>(tolva.pid()), SIGTERM);
    std::this_thread::sleep_until(clicked + 700ms);
    editor.thaw();

    EXPECT_EQ(tolva.waitForExit(), 0);
    editor.waitForText("Hello");
    if (!manager.isEmpty()) {
        requireThat("the clipboard has an owner again", [&] { return !desktop().clipboardText().isEmpty(); });
        EXPECT_EQ(desktop().clipboardText(), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(, TextActionQuitting, testing::Values("", "parcellite", "mate"),
                         [](const auto& info) { return *info.param ? std::string(info.param) : std::string("none"); });

// At a logout the display goes first: nothing can fetch the answer any more, and the stores are still saved.
TEST_F(TextAction, ALogoutAsAnAnswerIsPastedStillStopsInOrder) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "helo"};
    run(reviewing, editor, ScriptedAnswer::text("Hello"));
    tolva.waitFor("Apply");

    editor.freeze();
    tolva.click("Apply");
    tolva.waitForLog("Ctrl+V synthesised");
    ::kill(static_cast<pid_t>(tolva.pid()), SIGSTOP);
    desktop().endDisplay();
    ::kill(static_cast<pid_t>(tolva.pid()), SIGCONT);
    editor.thaw();

    EXPECT_EQ(tolva.waitForExit(), 0);
    tolva.waitForLog("Tolva stopped");
}

TEST_F(TextAction, AnAnswerWhoseSourceIsGoneGoesToTheClipboardAndNowhereElse) {
    auto& tolva = start();
    const Editor bystander{desktop(), EditorKind::featherpad, "untouched"};
    {
        const Editor source{desktop(), EditorKind::mousepad, "helo"};
        run(reviewing, source, ScriptedAnswer::text("**Hello**"));
        tolva.waitFor("Apply");
    }
    tolva.click("Apply");

    tolva.waitForText("Could not paste. The answer is on the clipboard.");
    waitForClipboard("Hello");
    EXPECT_FALSE(tolva.log().contains("Ctrl+V synthesised"));
    tolva.click("Close");
    waitUntilClosed();
    EXPECT_EQ(bystander.text(), "untouched");
}

// The user has moved on in the source while the answer came.
TEST_F(TextAction, ApplyPastesNothingOverASelectionMadeSinceThePromptRan) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "first\nsecond"};
    struct Case {
        const char* what;
        QString keys;
        bool movesTheOverlay;
    };
    for (const auto& [what, keys, movesTheOverlay] :
         {Case{"another text selected", "ctrl+End shift+Home", true}, Case{"none", "ctrl+End", false}}) {
        SCOPED_TRACE(what);
        server.enqueue(ScriptedAnswer::text("FIRST"));
        desktop().press("ctrl+Home shift+End");
        tolva.waitFor(dot);
        pressHotkey(reviewing);
        tolva.waitFor("Apply");
        desktop().click(editor.startOfText());
        waitForKeyboardIn(editor.pid());
        const int presented = int(tolva.log().count("present overlay"));
        desktop().press(keys);
        // The overlay follows a new selection, and a click where Apply was before the move would land beside it.
        if (movesTheOverlay)
            tolva.waitForLog("present overlay", presented + 1);
        tolva.click("Apply");

        tolva.waitForText("The selection has changed. The answer is on the clipboard.");
        waitForClipboard("FIRST");
        EXPECT_EQ(editor.text(), "first\nsecond");
        tolva.click("Close");
        waitUntilClosed();
    }
    EXPECT_FALSE(tolva.log().contains("Ctrl+V synthesised"));
}

// Like a code editor on a web page: keys go to a hidden field, and the page draws its own selection, which only a copy
// can read. Apply is the page's own paste.
const QString selfDrawnEditor = R"html(<div id=text>helo wrld</div><textarea id=keys
    style="position:absolute; opacity:0; width:1px; height:1px"></textarea><script>
const view = document.getElementById("text");
let isSelected = false;
const draw = () => view.style.background = isSelected ? "#b4d5fe" : "";
keys.addEventListener("keydown", e => {
    if (e.ctrlKey && e.key == "a") { isSelected = true; draw(); e.preventDefault(); }
});
keys.addEventListener("copy", e => {
    if (isSelected) e.clipboardData.setData("text/plain", view.innerText);
    e.preventDefault();
});
keys.addEventListener("paste", e => {
    // A busy page reads the pasted text late.
    for (const until = Date.now() + 700; Date.now() < until;) {}
    if (isSelected) view.innerText = e.clipboardData.getData("text/plain");
    isSelected = false;
    draw();
    report();
    e.preventDefault();
});
addEventListener("load", () => keys.focus());
</script>)html";

TEST_F(TextAction, ApplyAndReplacePasteIntoAPageThatDrawsItsOwnSelection) {
    auto& tolva = start();
    const Editor page = Editor::page(desktop(), selfDrawnEditor);
    desktop().setClipboardText("kept");

    server.enqueue(ScriptedAnswer::text("Hello world"));
    page.selectAll();
    tolva.click(dot);
    tolva.click(reviewing.name);
    tolva.click("Apply");
    page.waitForText("Hello world");
    waitForClipboard("kept");
    EXPECT_EQ(lastInput(), "helo wrld");

    run(replacing, page, ScriptedAnswer::text("Hi"));
    page.waitForText("Hi");
    waitForClipboard("kept");
    EXPECT_EQ(lastInput(), "Hello world");
    EXPECT_TRUE(tolva.log().contains("Selection recovered via a synthetic copy")) << tolva.log().toStdString();
}

// A prompt whose output replaces comes back after the user has moved on and copied something else.
TEST_F(TextAction, AReplaceOverAChangedSelectionLeavesTheUsersCopyUntilTheyApply) {
    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, "first\nsecond"};
    server.enqueue(ScriptedAnswer::deltas({"FIRST"}).held());
    desktop().press("ctrl+Home shift+End");
    tolva.waitFor(dot);
    pressHotkey(replacing);
    tolva.waitFor("Cancel");

    desktop().click(editor.startOfText());
    waitForKeyboardIn(editor.pid());
    const int presented = int(tolva.log().count("present overlay"));
    desktop().press("ctrl+End shift+Home ctrl+c");
    waitForClipboard("second");
    // Where the overlay follows the new selection, and where Apply then is.
    tolva.waitForLog("present overlay", presented + 1);
    server.releaseAll();

    tolva.waitForLog("selection changed since the prompt ran");
    EXPECT_EQ(desktop().clipboardText(), "second");
    tolva.waitForText("The selection has changed. The answer was not pasted.");
    EXPECT_EQ(editor.text(), "first\nsecond");
    tolva.click("Apply");
    tolva.waitForText("The selection has changed. The answer is on the clipboard.");
    waitForClipboard("FIRST");
    EXPECT_EQ(editor.text(), "first\nsecond");
}

TEST_F(TextAction, AMegabyteIsSentWholeAndAFrozenSourceHoldsNothingUp) {
    auto& tolva = start();
    const QString text = QString{"Sixty-three letters and spaces fill each line of this long text\n"}.repeated(16384);
    const Editor editor{desktop(), EditorKind::mousepad, text};
    run(reviewing, editor, ScriptedAnswer::text("Shorter."));
    tolva.waitFor("Apply");
    EXPECT_TRUE(lastInput() == text.trimmed());

    editor.freeze();
    pressHotkey(copying);
    tolva.click("Copy to clipboard");
    waitForClipboard("Shorter.");
    tolva.waitForLog("Prompt hotkey ignored");
    editor.thaw();
    tolva.click("Apply");
    editor.waitForText("Shorter.");
}

TEST_F(TextAction, MarkupIsShownAsTextAndLoadsNothing) {
    QTcpServer trap;
    ASSERT_TRUE(trap.listen(QHostAddress::LocalHost));
    const QString url = QString{"http://127.0.0.1:%1/x.png"}.arg(trap.serverPort());
    const QString selection = "<h1>Big</h1><img src=" + url + ">";
    const QString html = "vector<int> <b>bold</b> <img src=" + url + ">";

    auto& tolva = start();
    const Editor editor{desktop(), EditorKind::mousepad, selection};
    run(reviewing, editor, ScriptedAnswer::text(html + " ![picture](" + url + ")"));
    tolva.waitFor("Apply");
    EXPECT_TRUE(tolva.shows(selection));
    EXPECT_TRUE(tolva.shows(html));
    EXPECT_FALSE(trap.hasPendingConnections());
}

} // namespace
} // namespace tolva::test
