#include "ui/AppWindow.h"
#include "ui/Keys.h"
#include "ui/Kit.h"
#include "ui/SettingsForm.h"
#include "ui/TextArea.h"
#include "ui/ViewTest.h"

namespace tolva {
namespace {

using ControlsTest = ViewTest;

const Setting<bool> isOn{"isOn", false};
const Setting<int> seconds{"seconds", 7};
const Setting<int> level{"level", 2};

TEST_F(ControlsTest, BoundControlsAreNamedByTheirRowsAndWorkBothWays) {
    DSSwitch* control = toggle(isOn);
    PopUpButton* menu = popUp(seconds, {{5, "Five & more"}, {10, "Ten"}});
    DSSegmentedControl* segments = segmented(seconds, {{5, "Short"}, {10, "Long"}});
    show(box(SettingsCard{{Row{"Power", control}, Row{"Interval", menu}, Row{"Length", segments}}})->frame(500, 300));
    EXPECT_EQ(segments->currentIndex(), -1);
    EXPECT_FALSE(isOn.isSet() || seconds.isSet()) << "Showing a setting must not store it.";

    controls.click("Power");
    ASSERT_TRUE(waitUntil([] { return isOn.get(); }));
    controls.click("Long");
    ASSERT_TRUE(waitUntil([&] { return seconds.get() == 10 && menu->currentIndex() == 1; }));
    controls.click("Interval");
    controls.click("Five & more");
    ASSERT_TRUE(waitUntil([&] { return seconds.get() == 5 && segments->currentIndex() == 0; }));

    EXPECT_FALSE(menu->isHovered());

    isOn.reset();
    seconds.reset();
    EXPECT_FALSE(control->isChecked());
    EXPECT_FALSE(segments->findChildren<Button*>().first()->isChecked());
    EXPECT_FALSE(isOn.isSet() || seconds.isSet());
}

TEST_F(ControlsTest, AControlGoesBackWhenItsModelRefuses) {
    const std::unique_ptr<DSSwitch> control(toggle({[] { return false; }, [](bool) {}}));
    control->click();
    EXPECT_FALSE(control->isChecked());

    const std::unique_ptr<DSSegmentedControl> segments(
        segmented(Binding<int>{[] { return 1; }, [](int) {}}, {{1, "A"}, {2, "B"}}));
    const auto buttons = segments->findChildren<Button*>();
    buttons[1]->click();
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_FALSE(buttons[1]->isChecked());
}

TEST_F(ControlsTest, AButtonIsNamedByItsCurrentTooltipAndMayDeleteItself) {
    QPointer<Button> pin = new CircleIconButton("pin", "Pin", {});
    pin->help("Unpin")->onClick([&] { delete pin.data(); });
    show(box(pin)->frame(200, 100));

    controls.click("Unpin", "push button");
    EXPECT_TRUE(waitUntil([&] { return pin.isNull(); }));
}

TEST_F(ControlsTest, ReturnPressesOnlyAButtonThatTheUserTabbedTo) {
    QStringList pressed;
    TextField* field = textField("Search");
    Surface* view = show(vstack(
        4, {field, pushButton("Close", [&] { pressed << "Close"; }), pushButton("Copy", [&] { pressed << "Copy"; })}));
    field->setFocus();
    field->hide(); // Qt moves the focus on to "Close".
    ASSERT_EQ(view->focusWidget()->accessibleName(), "Close");

    desktop.press("Return space Tab Return");
    ASSERT_TRUE(waitUntil([&] { return pressed.contains("Copy"); }));
    EXPECT_EQ(pressed, QStringList{"Copy"});
}

TEST_F(ControlsTest, TabReachesASearchField) {
    auto* window = new AppWindow{{}, Surface::Axis::vertical};
    Button* before = pushButton("Before", {});
    auto* search = new SearchField{"Find", [](const QString&) {}};
    window->setViews({before, search});
    show(window);
    before->setFocus();

    desktop.press("Tab");
    EXPECT_TRUE(waitUntil([&] { return search->field()->hasFocus(); }));
}

TEST_F(ControlsTest, TabShowsTheControlThatItReachesInAScrolledView) {
    auto* window = new AppWindow{{}, Surface::Axis::vertical};
    Button* before = pushButton("Before", {});
    Button* top = pushButton("Top", {});
    ScrollView* scrolled = scrollView(vstack(0, {top, box()->frame(10, 400), pushButton("Bottom", {})}));
    window->setViews({before, scrolled->fixedHeight(100)});
    show(window);
    scrolled->scrollToEnd();
    before->setFocus();

    desktop.press("Tab");
    ASSERT_TRUE(waitUntil([&] { return top->hasFocus(); }));
    EXPECT_FALSE(top->visibleRegion().isEmpty());
}

TEST_F(ControlsTest, EscapeClearsASearchFieldBeforeTheWindowHasIt) {
    auto* window = new AppWindow{{}, Surface::Axis::vertical};
    QString query = "-";
    int escapes = 0;
    auto* search = new SearchField{"Find", [&](const QString& text) { query = text; }};
    window->setViews({search});
    onKey(window, Qt::Key_Escape, [&] { ++escapes; });
    show(window);
    search->setFocus();

    // Qt's accessibility bridge passes a typed key on only after asking the accessibility registry whether a screen
    // reader wants it, while a shortcut is decided as soon as its key arrives: an Escape close behind the text could
    // find the field still empty.
    desktop.press("a");
    ASSERT_TRUE(waitUntil([&] { return query == "a"; }));
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return query.isEmpty(); }));
    EXPECT_EQ(escapes, 0);
    desktop.press("Escape");
    EXPECT_TRUE(waitUntil([&] { return escapes == 1; }));
}

TEST_F(ControlsTest, TabReachesTheChosenSegmentAndArrowsChooseAnother) {
    auto* window = new AppWindow{{}, Surface::Axis::vertical};
    Button* before = pushButton("Before", {});
    window->setViews({before, segmented(level, {{1, "Low"}, {2, "Middle"}, {3, "High"}}), pushButton("After", {})});
    show(window);
    before->setFocus();

    desktop.press("Tab Right");
    ASSERT_TRUE(waitUntil([] { return level.get() == 3; }));
    desktop.press("Left Left Tab");
    EXPECT_TRUE(waitUntil([&] { return level.get() == 1 && window->focusWidget()->accessibleName() == "After"; }));
    level.reset();
}

TEST_F(ControlsTest, APopUpMenuOpensOnTheCurrentChoice) {
    PopUpButton* menu = popUp(level, {{1, "Low"}, {2, "Middle"}, {3, "High"}});
    show(box(menu)->frame(300, 200));

    desktop.click(menu->mapToGlobal(menu->rect().center()));
    ASSERT_TRUE(waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    desktop.press("Down Return");
    EXPECT_TRUE(waitUntil([] { return level.get() == 3; }));
    level.reset();
}

TEST_F(ControlsTest, SelectingInAFieldLeavesPrimaryAlone) {
    TextField* field = textField("Name");
    field->setText("some words");
    show(box(field)->frame(300, 100));
    desktop.write(test::Selection::primary, "theirs");

    desktop.click(field->mapToGlobal(QPoint(20, 15)), test::Button::left, 2);
    ASSERT_TRUE(waitUntil([&] { return field->selectedText() == "some"; }));
    desktop.press("Home shift+Right shift+End ctrl+a ctrl+c");
    ASSERT_TRUE(waitUntil([&] { return desktop.clipboardText() == "some words"; }));
    EXPECT_EQ(desktop.read(test::Selection::primary), "theirs");
}

TEST_F(ControlsTest, ATextAreaKeepsItsTextExactlyAndGrowsWithIt) {
    const Setting<QString> text{"text", "10\u00A0km <b>"};
    TextArea* area = textArea("Notes")->bound(text);
    show(vstack(0, {area})->frame(300, 300));
    const int oneLine = area->height();
    area->setFocus();

    desktop.press("End Return x");
    ASSERT_TRUE(waitUntil([&] { return text.get().endsWith('x') && area->height() > oneLine; }));
    EXPECT_EQ(text.get(), "10\u00A0km <b>\nx");
}

TEST_F(ControlsTest, PastingWaitsForNobodyAndWhatIsTypedFollowsIt) {
    TextField* field = textField("Name");
    TextArea* area = textArea("Notes");
    TextField* other = textField("Other");
    show(vstack(8, {field, area, other})->frame(300, 240));
    desktop.setClipboardText("pasted");

    const auto textOf = [&](QWidget* editor) { return editor == area ? area->text() : field->text(); };
    for (QWidget* editor : std::initializer_list<QWidget*>{field, area}) {
        editor->setFocus();
        QKeyEvent paste{QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier};
        QCoreApplication::sendEvent(editor, &paste);
        // Had it asked the clipboard's owner there and then, the text would be in.
        EXPECT_EQ(textOf(editor), "");
        desktop.press("x");
        EXPECT_TRUE(waitUntil([&] { return textOf(editor) == "pastedx"; })) << textOf(editor).toStdString();
    }

    desktop.write(test::Selection::primary, "selected");
    desktop.click(other->mapToGlobal(other->rect().center()), test::Button::middle);
    EXPECT_TRUE(waitUntil([&] { return other->text() == "selected"; }));
}

TEST_F(ControlsTest, TooltipsArePlainText) {
    QWidget* view = show(box()->frame(200, 100));
    QToolTip::showText(view->mapToGlobal(QPoint()), "<img src=x> & <b>more</b>", view);

    QLabel* tooltip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        tooltip = window->windowType() == Qt::ToolTip ? qobject_cast<QLabel*>(window) : tooltip;
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->textFormat(), Qt::PlainText);
    tooltip->close();
}

} // namespace
} // namespace tolva
