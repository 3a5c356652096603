#include "platform/InputMonitor.h"
#include "platform/x11/Connection.h"

#include "platform/KeyboardShortcuts.h"
#include "platform/SyntheticKeys.h"

#include "support/Require.h"
#include "support/TestDesktop.h"

#include <QScopeGuard>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

namespace tolva::test {
namespace {

TEST(InputMonitor, TellsKeysWithTheModifiersOfTheirMoment) {
    InputMonitor monitor;
    std::make_unique<InputMonitor>().reset();
    QList<QKeyCombination> keys;
    QObject::connect(&monitor, &InputMonitor::keyPressed,
                     [&](const GlobalKeyEvent& event) { keys.append(event.modifiers | event.key); });

    TestDesktop::current().press("ctrl+a shift+End Escape super+F5");

    requireThat("all keys are reported", [&] { return keys.size() >= 4; });
    EXPECT_THAT(keys, testing::ElementsAre(Qt::CTRL | Qt::Key_A, Qt::SHIFT | Qt::Key_End,
                                           QKeyCombination{Qt::Key_Escape}, Qt::META | Qt::Key_unknown));
}

// The user's keys reach another application; Tolva's own keystrokes and its hotkeys do not come from the user.
TEST(InputMonitor, TellsTheUsersKeysFromTolvasKeystrokesAndHotkeys) {
    const TestDesktop& desktop = TestDesktop::current();
    QObject context;
    KeyboardShortcuts::shared().onKeyDown({"grabbed", "Super+Shift+D"}, &context, [] {});
    InputMonitor monitor;
    QList<std::pair<QKeyCombination, bool>> keys;
    QObject::connect(&monitor, &InputMonitor::keyPressed,
                     [&](const GlobalKeyEvent& event) { keys.append({event.modifiers | event.key, event.isOwn}); });
    QCoreApplication::processEvents();

    desktop.press("ctrl+c");
    ASSERT_TRUE(sendKeystroke(Qt::ControlModifier | Qt::Key_C));
    desktop.press("super+d ctrl+a");
    ASSERT_TRUE(sendKeystroke(Qt::ControlModifier | Qt::Key_A));
    desktop.press("super+shift+d");

    requireThat("all keys are reported", [&] { return keys.size() >= 6; });
    using Key = std::pair<QKeyCombination, bool>;
    EXPECT_THAT(keys,
                testing::ElementsAre(Key{Qt::CTRL | Qt::Key_C, false}, Key{Qt::CTRL | Qt::Key_C, true},
                                     Key{Qt::META | Qt::Key_D, false}, Key{Qt::CTRL | Qt::Key_A, false},
                                     Key{Qt::CTRL | Qt::Key_A, true}, Key{Qt::META | Qt::SHIFT | Qt::Key_D, true}));
}

/// Folds away at the press of a button, as the floating bar does at a click on one of its actions.
class FoldingPanel : public QWidget {
public:
    explicit FoldingPanel(bool folds) : QWidget{nullptr, Qt::X11BypassWindowManagerHint}, m_folds{folds} {}
    bool isPressed = false;

protected:
    void mousePressEvent(QMouseEvent*) override {
        isPressed = true;
        if (m_folds)
            hide();
    }

private:
    bool m_folds;
};

TEST(InputMonitor, TellsClicksInOwnWindowsFromOthersWhicheverHearsOfThemFirst) {
    const TestDesktop& desktop = TestDesktop::current();
    struct Case {
        QPoint click;
        /// The panel folds away at the press, and Qt hands it the click before the monitor's connection is read, as
        /// it may on a loaded machine.
        bool folds;
        bool isInOwnWindow;
    };
    for (const auto& [click, folds, isInOwnWindow] : {
             Case{{120, 120}, false, true},
             Case{{400, 400}, false, false},
             Case{{120, 120}, true, true},
         }) {
        SCOPED_TRACE(testing::Message() << "a click at " << click.x() << "," << click.y()
                                        << (folds ? ", folding" : ""));
        FoldingPanel panel{folds};
        panel.setGeometry(100, 100, 50, 50);
        panel.show();
        requireThat("the panel shows", [&] { return panel.windowHandle()->isExposed(); });
        InputMonitor monitor;
        std::optional<bool> own;
        QObject::connect(&monitor, &InputMonitor::buttonPressed,
                         [&](const GlobalButtonEvent& event) { own = event.isInOwnWindow; });
        bool isReleased = false;
        QObject::connect(&monitor, &InputMonitor::buttonReleased, [&] { isReleased = true; });

        if (folds) {
            // The monitor's connection waits until Qt has handed the click to the panel.
            auto* notifier = x11::Connection::shared()->findChild<QSocketNotifier*>();
            notifier->setEnabled(false);
            const auto resuming = qScopeGuard([&] { notifier->setEnabled(true); });
            desktop.click(click);
            requireThat("the panel has the click", [&] { return panel.isPressed; });
            ASSERT_FALSE(own.has_value());
        } else {
            desktop.click(click);
        }
        requireThat("the click is reported", [&] { return isReleased; });
        EXPECT_EQ(own, isInOwnWindow);
    }
}

} // namespace
} // namespace tolva::test
