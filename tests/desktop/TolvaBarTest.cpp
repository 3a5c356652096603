#include "support/DesktopTest.h"
#include "support/OtherWindow.h"
#include "support/StandInGateway.h"
#include "support/StandInMessagesServer.h"

#include <QJsonArray>

namespace tolva::test {
namespace {

class TolvaBarTest : public DesktopTest {
protected:
    RunningTolva& launchWithBar(QJsonObject defaults = {}, QMap<QString, QString> environment = {}) {
        defaults["tolvaBarEnabled"] = true;
        return launch({.defaults = defaults, .environment = environment});
    }

    /// Opens the bar under the pointer and waits for its button.
    Control openBarAt(RunningTolva& tolva, const QString& button) {
        desktop().movePointer({900, 600});
        desktop().movePointer(pillOf(handles(tolva).first()));
        return tolva.waitFor(button, "push button");
    }

    /// Opens the bar under the pointer and clicks its button once the bar has stopped growing: a click where the
    /// button was a moment before can land beside the bar.
    void clickOnBar(RunningTolva& tolva, const QString& button) {
        openBarAt(tolva, button);
        tolva.click(button, "push button");
    }

    /// The closed bars, from left to right, once there are that many.
    QList<QRect> handles(const RunningTolva& tolva, int count = 1) {
        QList<QRect> frames;
        requireThat("the bars are closed", [&] {
            frames.clear();
            for (const WindowInfo& window : tolva.windows()) {
                if (!window.managed && std::min(window.geometry.width(), window.geometry.height()) == 14)
                    frames.append(window.geometry);
            }
            return frames.size() == count;
        });
        std::ranges::sort(frames, {}, &QRect::x);
        return frames;
    }

    static QPoint pillOf(const QRect& handle) { return {handle.center().x(), handle.top() + 5}; }
};

TEST_F(TolvaBarTest, OpensUnderThePointerWithoutTheFocusAndRunsItsActions) {
    startDesktop({.compositor = false});
    Editor editor{desktop(), EditorKind::mousepad};
    auto& tolva = launchWithBar({{"tolvaBarEnabledActions", QJsonArray{"dictation", "desktopIcons"}}});
    const QRect handle = handles(tolva).first();
    EXPECT_NE(desktop().screen().pixel(handle.bottomLeft()), Qt::black);

    desktop().movePointer(pillOf(handle));
    tolva.click("Start dictation");
    tolva.waitForLog("Recording started");
    EXPECT_EQ(desktop().screen().focusedWindow()->id, editor.window().id);
    EXPECT_EQ(handles(tolva).first(), handle);

    desktop().movePointer({900, 600});
    desktop().movePointer(pillOf(handle));
    tolva.waitFor("Hide desktop icons");
    desktop().movePointer({handle.x() - 200, handle.y() + 20});
    EXPECT_EQ(handles(tolva).first(), handle);
}

TEST_F(TolvaBarTest, QuickChatOpensWithTheSelectionAndLeavesAnOpenPanelAndItsAnswerAlone) {
    StandInMessagesServer server;
    server.answerChat(ScriptedAnswer::deltas({"one ", "two ", "three"}).held(), "Counting");
    const Editor editor{desktop(), EditorKind::mousepad, "helo wrld"};
    editor.selectAll();
    auto& tolva =
        launchWithBar({{"tolvaBarEnabledActions", QJsonArray{"quickChat"}}},
                      {{"ANTHROPIC_BASE_URL", server.baseURL()}, {"ANTHROPIC_API_KEY", StandInMessagesServer::apiKey}});
    clickOnBar(tolva, "Quick Chat");
    requireThat("the composer holds the selection",
                [&] { return tolva.find("Ask anything…").value_or(Control{}).text == "helo wrld\n\n"; });
    desktop().type("count");
    desktop().press("Return");
    server.release();
    tolva.waitForText("one");

    clickOnBar(tolva, "Quick Chat");
    server.releaseAll();
    tolva.waitForText("one two three");
    tolva.waitUntilGone("Stop");
    tolva.waitFor("Ask follow-up");
}

TEST_F(TolvaBarTest, TheRecordingButtonShowsRecordingUntilTheTakeIsWrappedUp) {
    StandInGateway gateway;
    auto& tolva = launchWithBar({{"tolvaBarEnabledActions", QJsonArray{"recording"}}}, gateway.environment());
    clickOnBar(tolva, "Start recording");
    requireThat("the selector covers the screen", [&] {
        const QList<WindowInfo> windows = tolva.windows();
        return !windows.isEmpty() && windows.last().geometry == desktop().screen().geometry();
    });
    desktop().drag({100, 300}, {500, 600});
    tolva.waitForLog("Recording 400x300");

    // The last files wait at the gateway, so the take is being wrapped up.
    gateway.hold("PUT recordings/*/files/*");
    clickOnBar(tolva, "Stop recording");
    tolva.waitFor("Recording preview");
    openBarAt(tolva, "Stop recording");

    gateway.release();
    tolva.waitForLog("Recording ready");
    openBarAt(tolva, "Start recording");
}

TEST_F(TolvaBarTest, IsDraggedToAnEdgeStaysThereAndIsResetAndHiddenFromItsMenu) {
    auto& tolva = launchWithBar();
    desktop().movePointer(pillOf(handles(tolva).first()));
    desktop().drag(tolva.waitFor("Take a screenshot").geometry.center(), {1800, 700});
    desktop().movePointer({900, 600});
    const QRect dropped = handles(tolva).first();
    EXPECT_EQ(dropped.right(), 1919);
    EXPECT_NEAR(dropped.center().y(), 700, 30);
    EXPECT_FALSE(tolva.log().contains("Screenshot"));

    tolva.restart();
    EXPECT_EQ(handles(tolva).first(), dropped);
    desktop().click(dropped.center(), Button::right);
    tolva.click("Reset Position");
    EXPECT_TRUE(waitUntil([&] { return handles(tolva).first().top() == 194; }));
    desktop().click(handles(tolva).first().center(), Button::right);
    tolva.click("Hide Tolva Bar");
    handles(tolva, 0);
}

TEST_F(TolvaBarTest, EveryDisplayHasItsBarBelowItsOwnPanel) {
    desktop().run({"xrandr", "--setmonitor", "left", "1000/264x1080/286+0+0", "screen"});
    desktop().run({"xrandr", "--setmonitor", "right", "920/243x1080/286+1000+0", "none"});
    auto& tolva = launchWithBar();
    const QList<QRect> bars = handles(tolva, 2);
    EXPECT_EQ(bars[0].topLeft(), QPoint(458, 1));
    EXPECT_EQ(bars[1].x(), 1418);
    EXPECT_GT(bars[1].y(), desktop().screen().trayIcons().first().geometry.bottom());

    desktop().run({"xrandr", "--delmonitor", "right"});
    desktop().run({"xrandr", "--delmonitor", "left"});
    EXPECT_TRUE(waitUntil([&] { return handles(tolva).first().x() == 918; }));
}

TEST_F(TolvaBarTest, MovesBelowADockThatComesAfterItAndBackWhenTheDockGoes) {
    // i3 publishes no work area, so only the docks themselves tell what they cover. It stacks them at their edge
    // whatever their struts say: this one goes above the tray's.
    startDesktop({.compositor = false, .windowManager = "i3"});
    auto& tolva = launchWithBar();
    const int top = handles(tolva).first().y();
    const auto isAt = [&](int y) { return waitUntil([&] { return handles(tolva).first().y() == y; }); };
    {
        const OtherWindow dock{
            desktop().environment().value("DISPLAY"), {0, 0, 1920, 28}, Qt::darkGreen, OtherWindow::Kind::dock};
        requireThat("the dock is placed", [&] { return dock.geometry() == QRect(0, 0, 1920, 28); });
        EXPECT_TRUE(isAt(top + 28));
        dock.reserveTop(100);
        EXPECT_TRUE(isAt(101));
        // Neither its strut nor its place count while it is off the screen.
        dock.setMapped(false);
        EXPECT_TRUE(isAt(top));
        dock.setMapped(true);
        EXPECT_TRUE(isAt(101));
    }
    EXPECT_TRUE(isAt(top));
}

TEST_F(TolvaBarTest, ItsPaneReordersByDraggingAndKeepsAWayIntoTheSettings) {
    auto& tolva = launchWithBar({{"showInMenuBar", false}});
    desktop().click(pillOf(handles(tolva).first()), Button::right);
    tolva.click("Tolva Bar Settings…");
    EXPECT_TRUE(desktop().screen().trayIcons().isEmpty());

    desktop().drag(tolva.waitFor("Open the ask-anything panel.").geometry.center(),
                   tolva.waitFor("Start a recording, stop it*").geometry.center());
    const QJsonArray reordered{"screenshot", "recording", "quickChat", "dictation"};
    EXPECT_TRUE(waitUntil([&] { return tolva.defaults()["tolvaBarEnabledActions"] == reordered; }));

    tolva.click("Show Tolva Bar");
    handles(tolva, 0);
    EXPECT_TRUE(waitUntil([&] { return desktop().screen().trayIcons().size() == 1; }));
}

} // namespace
} // namespace tolva::test
