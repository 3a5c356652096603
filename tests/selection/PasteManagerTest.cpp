#include "selection/PasteManager.h"

#include "platform/FocusedElement.h"
#include "platform/InputMonitor.h"
#include "support/Editor.h"
#include "support/Require.h"

#include <QClipboard>
#include <QLineEdit>

namespace tolva::test {
namespace {

const QString answer = "Grüße 👩‍👩‍👧 שלום\nsecond line";

class PasteManagerTest : public testing::Test {
protected:
    void SetUp() override { desktop.setClipboardText("mine"); }

    static RunningApplication sourceOf(const Editor& editor) {
        return require("the editor to be frontmost", [&] {
            const auto frontmost = frontmostApplication();
            return frontmost && frontmost->window == editor.window().id ? frontmost : std::nullopt;
        });
    }

    PasteOutcome paste(const QString& text, const RunningApplication& target, bool keep = false) {
        return await(manager.paste(text, target, keep, {}));
    }

    /// A copy waits for the pastes before it, and sends nothing to an application without the keyboard.
    void waitUntilIdle() { await(manager.copySelection({}, {})); }

    static std::optional<QString> clipboard() { return await(readClipboardText(ClipboardKind::clipboard, {})); }

    TestDesktop& desktop = TestDesktop::current();
    PasteManager manager;
};

class PasteInto : public PasteManagerTest, public testing::WithParamInterface<EditorKind> {};

TEST_P(PasteInto, ReplacesTheSelectionFromBehindAnotherWindowAndRestoresEveryFormat) {
    const Editor editor{desktop, GetParam(), "old text"};
    const RunningApplication target = sourceOf(editor);
    editor.selectAll();
    const Editor other{desktop, EditorKind::xterm};
    const ClipboardContents original{
        {"UTF8_STRING", "mine"}, {"image/png", QByteArray(700'000, 'p')}, {"PRIVATE", "12345678", "INTEGER", 32}};
    ClipboardOwner owner{ClipboardKind::clipboard};
    owner.offer(original);

    EXPECT_EQ(paste(answer, target), PasteOutcome::pasted);

    editor.waitForText(answer);
    waitUntilIdle();
    EXPECT_FALSE(owner.isOwner());
    EXPECT_THAT(*await(snapshotClipboard(ClipboardKind::clipboard, {})), testing::UnorderedElementsAreArray(original));
    EXPECT_EQ(other.text(), "");
}

INSTANTIATE_TEST_SUITE_P(Editors, PasteInto,
                         testing::Values(EditorKind::mousepad, EditorKind::featherpad, EditorKind::chromium,
                                         EditorKind::xterm),
                         testing::PrintToStringParamName());

TEST_F(PasteManagerTest, WaitsForAStalledTargetAndIgnoresOtherReaders) {
    const Editor editor{desktop, EditorKind::mousepad};
    const RunningApplication target = sourceOf(editor);
    editor.freeze();

    paste("late", target);
    EXPECT_EQ(clipboard(), "late");
    await(sleepFor(400ms, {}));
    editor.thaw();

    editor.waitForText("late");
    waitUntilIdle();
    EXPECT_EQ(desktop.clipboardText(), "mine");
}

// Chromium fetches the text of one paste twice, and under load the second fetch comes long after the first.
TEST_F(PasteManagerTest, KeepsTheTextForATargetThatFetchesItAgain) {
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return field.hasFocus(); }));
    const RunningApplication self{quint32(field.winId()), QCoreApplication::applicationPid(), "tolva_tests"};

    EXPECT_EQ(paste("twice", self), PasteOutcome::pasted);
    ASSERT_TRUE(waitUntil([&] { return field.text() == "twice"; }));
    await(sleepFor(250ms, {}));
    EXPECT_EQ(clipboard(), "twice");

    waitUntilIdle();
    EXPECT_EQ(clipboard(), "mine");
}

TEST_F(PasteManagerTest, OverlappingPastesArriveInOrderAndKeepTheOriginal) {
    const Editor editor{desktop, EditorKind::mousepad};
    const RunningApplication target = sourceOf(editor);

    TaskScope impatientCaller;
    manager.paste("one ", target, false, impatientCaller.token());
    impatientCaller.cancel();
    paste("two", target);

    editor.waitForText("one two");
    waitUntilIdle();
    EXPECT_EQ(desktop.clipboardText(), "mine");
}

TEST_F(PasteManagerTest, LeavesKeptTextAnEmptyClipboardAndTheUsersOwnCopyAsTheyShouldBe) {
    const Editor editor{desktop, EditorKind::mousepad};
    const RunningApplication target = sourceOf(editor);

    paste("kept", target, true);
    waitUntilIdle();
    EXPECT_EQ(desktop.clipboardText(), "kept");

    ClipboardOwner user{ClipboardKind::clipboard};
    user.offer({});
    paste("passing", target);
    waitUntilIdle();
    EXPECT_EQ(clipboardOwnerWindow(ClipboardKind::clipboard), 0U);

    editor.freeze();
    paste("overtaken", target);
    user.offer(textContents("copied meanwhile"));
    editor.thaw();
    waitUntilIdle();
    EXPECT_EQ(desktop.clipboardText(), "copied meanwhile");
}

// Quitting while a paste is on its way: its caller never got as far as the keys, and the text must not be lost.
TEST_F(PasteManagerTest, LeavesAnAnnouncedPasteOnTheClipboardWhenItsKeysAreNotSentByTheQuit) {
    const auto announcement = manager.announcePaste(answer);

    manager.finish(true);

    EXPECT_EQ(clipboard(), answer);
}

TEST_F(PasteManagerTest, TypesNothingWhenTheTargetIsGone) {
    const RunningApplication gone = sourceOf(Editor{desktop, EditorKind::xterm});
    const Editor bystander{desktop, EditorKind::xterm};

    EXPECT_EQ(paste("answer", gone), PasteOutcome::targetGone);

    EXPECT_EQ(desktop.clipboardText(), "answer");
    desktop.type("x");
    bystander.waitForText("x");
}

TEST_F(PasteManagerTest, PastesAMegabytePastAHeldHotkeyAndAFrozenClipboardOwner) {
    const Editor owner{desktop, EditorKind::mousepad, "held by a frozen owner"};
    const RunningApplication ownerApplication = sourceOf(owner);
    desktop.press("ctrl+a ctrl+c");
    requireThat("it has copied",
                [&] { return ownsWindow(ownerApplication, clipboardOwnerWindow(ClipboardKind::clipboard)); });
    const Editor editor{desktop, EditorKind::featherpad};
    owner.freeze();
    const QString large = QString(99, 'x').append('\n').repeated(10'500);

    desktop.keyDown("super+shift");
    paste(large, sourceOf(editor));
    desktop.keyUp("super+shift");

    EXPECT_TRUE(waitUntil([&] { return editor.text() == large; }));
}

TEST_F(PasteManagerTest, WorksWithAnyKeyboardLayout) {
    const auto reset = qScopeGuard([this] { desktop.setKeyboardLayout("us"); });
    const Editor editor{desktop, EditorKind::mousepad};
    QString expected;
    for (const QString layout : {"us(dvorak)", "fr", "ru,us", "gr"}) {
        desktop.setKeyboardLayout(layout);
        paste(layout, sourceOf(editor));
        editor.waitForText(expected += layout);
    }
}

TEST_F(PasteManagerTest, TolvasOwnFieldsCanPasteWhatWasRestored) {
    const Editor editor{desktop, EditorKind::mousepad};
    paste("passing", sourceOf(editor));
    waitUntilIdle();

    EXPECT_EQ(QGuiApplication::clipboard()->text(), "mine");
}

TEST_F(PasteManagerTest, SelectsAllAndCopiesWithoutATrace) {
    const Editor editor{desktop, EditorKind::mousepad, "  copy me\n"};
    const RunningApplication source = sourceOf(editor);
    EXPECT_EQ(await(manager.copySelection(source, {})), std::nullopt);

    EXPECT_TRUE(await(manager.selectAll({})));
    auto first = manager.copySelection(source, {});
    EXPECT_EQ(await(manager.copySelection(source, {})), std::nullopt);

    EXPECT_EQ(await(std::move(first)), "copy me");
    EXPECT_EQ(desktop.clipboardText(), "mine");
}

// A busy editor answers Ctrl+C after the copy has stopped waiting for it. Where the user may have copied too, from just
// before Tolva's copy on, what the editor copies stays; Tolva's own keys are no copy of the user's.
TEST_F(PasteManagerTest, GivesTheClipboardBackFromACopyThatCameLate) {
    const Editor editor{desktop, EditorKind::mousepad, "copied late"};
    const RunningApplication source = sourceOf(editor);
    editor.selectAll();
    InputMonitor keys;
    int ownCopies = 0;
    QObject::connect(&keys, &InputMonitor::keyPressed,
                     [&](const GlobalKeyEvent& event) { ownCopies += event.isOwn && event.key == Qt::Key_C; });
    enum class Step { none, usersCopyBefore, usersCopyDuring, usersCopyAfter, selectAll };
    struct Case {
        const char* what;
        Step step;
        QString expected;
    };
    for (const auto& [what, step, expected] : {
             Case{"only the late copy", Step::none, "mine"},
             Case{"the user copies just before", Step::usersCopyBefore, "copied late"},
             Case{"the user copies as Tolva waits", Step::usersCopyDuring, "copied late"},
             Case{"the user copies afterwards", Step::usersCopyAfter, "copied late"},
             Case{"Tolva selects all afterwards", Step::selectAll, "mine"},
         }) {
        SCOPED_TRACE(what);
        desktop.setClipboardText("mine");
        const quint32 usersCopy = clipboardOwnerWindow(ClipboardKind::clipboard);
        editor.freeze();
        const int ownCopiesBefore = ownCopies;
        auto copying = manager.copySelection(source, {});
        if (step == Step::usersCopyBefore)
            desktop.press("ctrl+c");
        if (step == Step::usersCopyDuring) {
            requireThat("Tolva has sent its copy", [&] { return ownCopies > ownCopiesBefore; });
            await(sleepFor(100ms, {}));
            desktop.press("ctrl+c");
        }
        EXPECT_EQ(await(std::move(copying)), std::nullopt);
        if (step == Step::usersCopyAfter)
            desktop.press("ctrl+c");
        if (step == Step::selectAll)
            EXPECT_TRUE(await(manager.selectAll({})));
        editor.thaw();

        requireThat("the editor has copied",
                    [&] { return clipboardOwnerWindow(ClipboardKind::clipboard) != usersCopy; });
        waitUntilIdle();
        EXPECT_EQ(desktop.clipboardText(), expected);
    }
}

// Nothing is selected, so Tolva's copy gets nothing; the page copies when the user clicks its button soon after.
TEST_F(PasteManagerTest, LeavesWhatAPageCopiesAtTheUsersClickAfterAnEmptyCopy) {
    const auto page = Editor::page(desktop, R"(<button id=button style="width:400px;height:100px">Copy</button>
        <textarea id=text></textarea><script>
        let isClicked = false;
        button.onclick = () => { isClicked = true; document.execCommand("copy"); };
        addEventListener("copy", e => {
            if (!isClicked) return;
            e.clipboardData.setData("text/plain", "from the button");
            e.preventDefault();
            isClicked = false;
        });</script>)");
    const RunningApplication browser = sourceOf(page);

    EXPECT_EQ(await(manager.copySelection(browser, {})), std::nullopt);
    desktop.click(page.startOfText());

    requireThat("the page has copied",
                [&] { return ownsWindow(browser, clipboardOwnerWindow(ClipboardKind::clipboard)); });
    waitUntilIdle();
    EXPECT_EQ(desktop.clipboardText(), "from the button");
}

TEST_F(PasteManagerTest, NeverSendsControlKeysToATerminal) {
    const Editor terminal{desktop, EditorKind::xterm, "output"};

    EXPECT_EQ(await(manager.copySelection(sourceOf(terminal), {})), std::nullopt);
    EXPECT_FALSE(await(manager.selectAll({})));

    desktop.type("x");
    terminal.waitForText("x");
}

TEST_F(PasteManagerTest, NeitherSelectsNorCopiesAPassword) {
    const auto page = Editor::page(desktop, R"(<input id=text type=password value=hunter2><script>
        addEventListener("copy", e => { e.clipboardData.setData("text/plain", text.value); e.preventDefault(); })</script>)");
    const RunningApplication browser = sourceOf(page);
    require("the browser to describe its page",
            [&] { return await(focusedElement(browser.processIdentifier, 5s, {})); });

    EXPECT_FALSE(await(manager.selectAll({})));
    EXPECT_EQ(await(manager.copySelection(browser, {})), std::nullopt);
}

} // namespace
} // namespace tolva::test
