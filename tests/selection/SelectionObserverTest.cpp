#include "selection/SelectionObserver.h"

#include "platform/AccessibilityManager.h"
#include "selection/PasteManager.h"
#include "support/Editor.h"
#include "support/Require.h"

namespace tolva::test {
namespace {

class SelectionObserverTest : public testing::Test {
protected:
    void SetUp() override {
        accessibility.update(true);
        QObject::connect(&observer, &SelectionObserver::selected, [this](const auto& event) { events.append(event); });
    }

    SelectionEvent waitForSelection(const QString& text) {
        if (!waitUntil([&] { return !events.isEmpty() && events.last().text == text; }))
            throw StepFailed{"The last selection reported is: " +
                             (events.isEmpty() ? "" : events.last().text.left(80))};
        return events.last();
    }

    /// Well past the debounce and a copy.
    static void letSettle() { await(sleepFor(900ms, {})); }

    QString current() { return await(observer.currentSelection({})).value_or(SelectionEvent{}).text; }
    QString read() { return await(observer.readSelection({})).value_or(SelectionEvent{}).text; }

    TestDesktop& desktop = TestDesktop::current();
    AccessibilityManager accessibility;
    PasteManager pasteManager;
    SelectionObserver observer{accessibility, pasteManager};
    QList<SelectionEvent> events;
};

class SelectionIn : public SelectionObserverTest, public testing::WithParamInterface<EditorKind> {};

TEST_P(SelectionIn, IsReportedForMouseAndKeyboardAndNotAfterItIsReplaced) {
    observer.start();
    const Editor editor{desktop, GetParam(), "Grüße, brave world\nsecond 👩‍👩‍👧 שלום "};

    editor.dragAcrossFirstLine();
    const SelectionEvent event = waitForSelection("Grüße, brave world");
    EXPECT_EQ(event.source.processIdentifier, editor.pid());
    EXPECT_EQ(event.source.bundleIdentifier, editor.window().className);
    if (GetParam() == EditorKind::xterm)
        return;
    if (GetParam() != EditorKind::chromium) {
        ASSERT_TRUE(event.bounds);
        EXPECT_TRUE(event.bounds->adjusted(-8, -8, 8, 8).contains(editor.startOfText() / desktop.scale()));
    }

    editor.selectAll();
    waitForSelection("Grüße, brave world\nsecond 👩‍👩‍👧 שלום");

    events.clear();
    await(pasteManager.paste("replaced", event.source, false, {}));
    editor.waitForText("replaced");
    letSettle();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(current(), "");
}

TEST_P(SelectionIn, IsReadOnDemandWithoutTheObserverRunning) {
    const Editor editor{desktop, GetParam(), "  on demand"};
    editor.selectAll();

    EXPECT_TRUE(waitUntil([&] { return current() == "on demand"; }));
    EXPECT_TRUE(events.isEmpty());
}

TEST_P(SelectionIn, IsNotReportedAgainWhenAPanelGivesTheKeyboardBack) {
    observer.start();
    const Editor editor{desktop, GetParam(), "stays selected"};
    editor.dragAcrossFirstLine();
    const SelectionEvent event = waitForSelection("stays selected");

    QWidget panel{nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint};
    panel.show();
    requireThat("the panel has the keyboard", [&] { return panel.activateWindow(), panel.isActiveWindow(); });
    EXPECT_TRUE(waitUntil([&] { return read() == "stays selected"; }));
    events.clear();
    EXPECT_TRUE(await(activate(event.source, {})));

    letSettle();
    EXPECT_TRUE(events.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Editors, SelectionIn,
                         testing::Values(EditorKind::mousepad, EditorKind::featherpad, EditorKind::chromium,
                                         EditorKind::xterm),
                         testing::PrintToStringParamName());

TEST_F(SelectionObserverTest, WaitsForTheButtonAndIgnoresASingleCharacter) {
    const Editor editor{desktop, EditorKind::mousepad, "held down\n 👩‍👩‍👧 "};
    observer.start();

    desktop.press("ctrl+End shift+Home");
    letSettle();
    desktop.movePointer(editor.startOfText());
    desktop.buttonDown();
    desktop.glidePointer(editor.startOfText() + QPoint{300, 0});
    letSettle();
    EXPECT_TRUE(events.isEmpty());

    desktop.buttonUp();
    waitForSelection("held down");
}

TEST_F(SelectionObserverTest, ReadsPageTextWithinAndAcrossParagraphs) {
    observer.start();
    const auto page = Editor::page(desktop, "<div><p style='margin:0'>First paragraph</p><p>And <b>more</b></p></div>");

    page.dragAcrossFirstLine();
    waitForSelection("First paragraph");
    page.selectAll();
    waitForSelection("First paragraph\n\nAnd more");

    events.clear();
    desktop.click(page.startOfText() + QPoint{400, 200});
    letSettle();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(current(), "");
}

TEST_F(SelectionObserverTest, GivesNothingForAPassword) {
    const auto page = Editor::page(desktop, "<input id=text type=password value=hunter2><button>Go</button>");
    page.selectAll();
    requireThat("the password is on PRIMARY", [&] { return desktop.read(Selection::primary) == "hunter2"; });
    EXPECT_EQ(read(), "");

    observer.start();
    desktop.press("End shift+Home");
    letSettle();
    EXPECT_EQ(read(), "");
    desktop.press("Tab");
    letSettle();
    EXPECT_EQ(read(), "");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(SelectionObserverTest, CopiesASelectionThatOnlyThePageKnows) {
    desktop.setClipboardText("mine");
    observer.start();
    const auto page = Editor::page(desktop, R"(<canvas width=700 height=100></canvas><script>
        addEventListener("copy", e => { e.clipboardData.setData("text/plain", "drawn"); e.preventDefault(); })</script>)");

    observer.isCopyFallbackAllowed = [] { return false; };
    page.dragAcrossFirstLine();
    letSettle();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return read() == "drawn"; }));

    observer.isCopyFallbackAllowed = [] { return true; };
    page.dragAcrossFirstLine();
    EXPECT_EQ(waitForSelection("drawn").bounds, std::nullopt);
    EXPECT_EQ(desktop.clipboardText(), "mine");
}

TEST_F(SelectionObserverTest, LeavesAHeldShiftAloneInABrowser) {
    observer.start();
    const Editor editor{desktop, EditorKind::chromium, "slowly"};
    desktop.press("ctrl+Home");

    desktop.keyDown("shift");
    desktop.press("Right");
    letSettle();
    letSettle();
    desktop.press("Right Right Right");
    desktop.keyUp("shift");

    waitForSelection("slow");
}

TEST_F(SelectionObserverTest, ReadsAMegabyteAndGivesUpOnAFrozenSource) {
    const QString large = QString(99, 'x').append('\n').repeated(10'500) + "end";
    const Editor editor{desktop, EditorKind::mousepad, large};
    EXPECT_TRUE(waitUntil([&] { return editor.selectAll(), current() == large; }));
    EXPECT_TRUE(waitUntil([&] { return await(readClipboardText(ClipboardKind::primary, {})) == large; }));

    editor.freeze();
    auto reading = observer.readSelection({});
    EXPECT_FALSE(reading.isReady());
    EXPECT_EQ(await(std::move(reading)), std::nullopt);
}

TEST_F(SelectionObserverTest, DoesNothingWithoutTrustOrAfterStopping) {
    const Editor terminal{desktop, EditorKind::xterm, "some output"};
    observer.start();
    observer.stop();
    accessibility.update(false);
    observer.start();

    terminal.selectAll();
    letSettle();

    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(read(), "");
}

TEST_F(SelectionObserverTest, DescribesTheFocusedElement) {
    const auto page = Editor::page(desktop, "<input id=text><button>Go</button>");
    const auto focus = [&] { return await(focusedElement(page.pid(), 5s, {})).value_or(FocusedElement{}); };

    EXPECT_TRUE(waitUntil([&] { return focus().role == "entry" && focus().isEditable; }));
    desktop.press("Tab");
    EXPECT_TRUE(waitUntil([&] { return focus().role.endsWith("button") && !focus().isEditable; }));
}

} // namespace
} // namespace tolva::test
