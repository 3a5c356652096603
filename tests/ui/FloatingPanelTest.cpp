#include "platform/Compositor.h"
#include "ui/Alert.h"
#include "ui/Kit.h"
#include "ui/Popover.h"
#include "ui/ViewTest.h"

namespace tolva {
namespace {

/// A panel over a focused window that counts its clicks.
class FloatingPanelTest : public ViewTest {
protected:
    void open(QWidget* content) {
        panel.setContent(content);
        panel.setContentRect({beneath->mapToGlobal(QPoint(100, 100)), QSize(200, 100)});
        panel.fadeIn();
        ASSERT_TRUE(waitUntil([&] { return panel.windowOpacity() == 1 && panel.windowHandle()->isExposed(); }));
    }

    bool hasKeyboard(const QWidget* window) const {
        const auto focused = desktop.screen().focusedWindow();
        return focused && focused->id == window->winId();
    }

    int clicksBeneath = 0;
    Button* beneath = show(button("Beneath", [this] { ++clicksBeneath; })->frame(500, 400));
    FloatingPanel panel{{.fill = Color::rgb(1, 0, 0), .isDraggable = true}};
};

TEST_F(FloatingPanelTest, TakesClicksButNotTheFocusAndItsShadowTakesNeither) {
    bool isClicked = false;
    open(box(pushButton("Inside", [&] { isClicked = true; })));
    controls.click("Inside");
    ASSERT_TRUE(waitUntil([&] { return isClicked; }));
    EXPECT_TRUE(hasKeyboard(beneath));

    const QPoint inShadow = panel.contentRect().bottomLeft() + QPoint(50, 6);
    ASSERT_TRUE(panel.geometry().contains(inShadow));
    desktop.click(inShadow);
    EXPECT_TRUE(waitUntil([&] { return clicksBeneath == 1; }));
}

TEST_F(FloatingPanelTest, BorrowsTheKeyboardAndGivesItBack) {
    TextField* field = textField("Search");
    open(box(field));
    panel.takeKeyboard();
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    desktop.type("abc");
    ASSERT_TRUE(waitUntil([&] { return field->text() == "abc"; }));

    panel.fadeOut();
    ASSERT_TRUE(waitUntil([&] { return !panel.isVisible(); }));
    EXPECT_TRUE(hasKeyboard(beneath));
}

TEST_F(FloatingPanelTest, ShowingAgainOvertakesAFadeOut) {
    open(box());
    panel.fadeOut([] { ADD_FAILURE() << "The overtaken fade completed."; });
    ASSERT_TRUE(panel.isFadingOut());
    panel.fadeIn();

    bool hasMoved = false;
    const QRect target = panel.contentRect().adjusted(10, 10, 50, 50);
    panel.animateContentRect(target, Curve::easeOut(300ms), [&] { hasMoved = true; });
    ASSERT_TRUE(waitUntil([&] { return hasMoved; }));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(QRect(panel.content()->mapToGlobal(QPoint()), panel.content()->size()), target);
}

TEST_F(FloatingPanelTest, IsDraggedByItsBackground) {
    open(box(label("Drag me")));
    bool isFinished = false;
    QObject::connect(&panel, &FloatingPanel::dragFinished, [&] { isFinished = true; });
    const QRect start = panel.contentRect();

    desktop.drag(start.center(), start.center() + QPoint(120, 40));
    ASSERT_TRUE(waitUntil([&] { return isFinished; }));
    EXPECT_EQ(panel.contentRect(), start.translated(120, 40));
}

TEST_F(FloatingPanelTest, StaysInPlaceWithoutBlackCornersWhenTheCompositorGoesAndComes) {
    open(box());
    const QRect content = panel.contentRect();
    const auto looksRight = [&] {
        const QImage screen = desktop.screenshot(content);
        return screen.pixelColor(0, 0).lightness() > 180 && screen.pixelColor(3, 50) == Qt::red &&
               screen.pixelColor(196, 50) == Qt::red;
    };

    desktop.stopCompositor();
    EXPECT_TRUE(
        waitUntil([&] { return !Compositor::shared().isActive() && panel.geometry() == content && looksRight(); }));
    desktop.add("compositor");
    EXPECT_TRUE(
        waitUntil([&] { return Compositor::shared().isActive() && panel.geometry() != content && looksRight(); }));
}

TEST_F(FloatingPanelTest, APopoverTakesTypingAndClosesOnAnOutsideClick) {
    TextField* field = textField("Search");
    const QPointer popover = new Popover(beneath, box(field)->padding(10));
    field->setFocus();
    controls.waitFor("Search");
    desktop.type("x");
    ASSERT_TRUE(waitUntil([&] { return field->text() == "x"; }));

    desktop.click(beneath->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(waitUntil([&] { return popover.isNull(); }));
    EXPECT_EQ(clicksBeneath, 0);
}

TEST(PopoverArrow, PointsAtTheAnchorFromTheEdgeFacingItWithinTheStraightPartOfThatEdge) {
    const struct {
        QRect popover;
        QRect anchor;
        QPointF tip;
    } cases[] = {
        {{100, 60, 300, 150}, {200, 20, 100, 30}, {150, 0}},  // below, centred
        {{100, 60, 300, 150}, {380, 20, 60, 30}, {274, 0}},   // pushed left by the screen's edge
        {{100, 0, 300, 150}, {50, 200, 40, 30}, {26, 150}},   // above, pushed right
        {{100, 0, 300, 150}, {394, 200, 20, 30}, {274, 150}}, // above, pushed left
    };
    const qreal half = Popover::arrowSize.width() / 2;
    for (const auto& [popover, anchor, tip] : cases) {
        SCOPED_TRACE(testing::PrintToString(tip));
        EXPECT_EQ(popoverArrowTip(popover, anchor), tip);
        EXPECT_GE(tip.x() - half, Popover::cornerRadius);
        EXPECT_LE(tip.x() + half, popover.width() - Popover::cornerRadius);

        // Filled at the tip and in the body beside it, but not in the arrow's band beside it.
        const QPainterPath outline = popoverOutline(popover.size(), tip);
        const qreal inward = tip.y() == 0 ? 1 : -1;
        EXPECT_TRUE(outline.contains(tip + QPointF(0, 3 * inward)));
        EXPECT_FALSE(outline.contains(tip + QPointF(-half - 2, 3 * inward)));
        EXPECT_FALSE(outline.contains(tip + QPointF(half + 2, 3 * inward)));
        EXPECT_TRUE(outline.contains(tip + QPointF(half + 2, 2 * Popover::arrowSize.height() * inward)));
    }
}

using AlertTest = FloatingPanelTest;

const Alert question{
    "Delete it?", "This is for good.", {{"Delete"}, {"Cancel", Alert::Role::cancel}, {"Keep"}}, "Don't ask"};

TEST_F(AlertTest, IsAnsweredByPointerAndKeyboardOverWindowsPanelsAndNothing) {
    open(box());
    panel.setContentRect({50, 600, 400, 300}); // Or it would cover the alert of the window beneath.
    for (QWidget* parent : Views{beneath, &panel, nullptr}) {
        SCOPED_TRACE(parent ? parent->metaObject()->className() : "no parent");
        auto clicked = ask(question, parent, {});
        controls.click("Don't ask");
        controls.click("Keep");
        const Alert::Response response = test::await(std::move(clicked));
        EXPECT_EQ(response.button, 2);
        EXPECT_TRUE(response.isChecked);

        for (const auto& [key, button] : {std::pair{"Return", 0}, {"Escape", 1}}) {
            auto typed = ask(question, parent, {});
            ASSERT_TRUE(waitUntil([&] {
                const QWidget* active = QApplication::activeWindow();
                return active && active->isVisible() && active->windowTitle() == question.message &&
                       hasKeyboard(active);
            }));
            desktop.press(key);
            EXPECT_EQ(test::await(std::move(typed)).button, button) << key;
            EXPECT_TRUE(waitUntil([&] { return hasKeyboard(beneath); }));
        }
    }
}

TEST_F(AlertTest, GoesWhenItsWaitIsCancelledAndCountsAsCancelledWhenItsParentGoes) {
    TaskScope scope;
    ask(question, beneath, scope.token());
    controls.waitFor("Keep");
    scope.cancel();
    controls.waitUntilGone("Keep");

    auto parent = std::make_unique<QWidget>();
    auto orphaned = ask(question, parent.get(), {});
    parent.reset();
    EXPECT_EQ(test::await(std::move(orphaned)).button, 1);
}

} // namespace
} // namespace tolva
