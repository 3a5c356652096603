#include "support/DesktopTest.h"
#include "support/SignIn.h"

#include <QJsonArray>

namespace tolva::test {
namespace {

class SettingsTest : public DesktopTest {
protected:
    RunningTolva& openSettings(const Launch& how = {}) {
        auto& tolva = launch(how);
        tolva.chooseFromTray("Settings…");
        waitForPane("General");
        return tolva;
    }

    WindowInfo waitForPane(const QString& title) {
        requireThat(title + " has the keyboard", [&] {
            const auto focused = desktop().screen().focusedWindow();
            return focused && focused->title == title;
        });
        return desktop().waitForWindow(title);
    }

    /// Its place and size without the frame, as they were last stored.
    static void waitForStoredPlace(const RunningTolva& tolva, const QRect& place) {
        requireThat("its place is stored", [&] {
            QDataStream stored{
                QByteArray::fromBase64(tolva.defaults().value("TolvaSettingsWindow").toString().toLatin1())};
            quint32 magic = 0;
            quint16 major = 0, minor = 0;
            QRect withFrame, withoutFrame;
            stored >> magic >> major >> minor >> withFrame >> withoutFrame;
            return withoutFrame == place;
        });
    }

    static void waitForDefault(const RunningTolva& tolva, const QString& key, const QJsonValue& value) {
        requireThat(key + " is stored", [&] { return tolva.defaults().value(key) == value; });
    }

    StandInGateway gateway;
};

TEST_F(SettingsTest, OpensEveryPaneAndKeepsItsFrameEvenThroughAKill) {
    auto& tolva = openSettings();
    for (const char* pane : {"Prompts", "Shortcuts", "Sharing", "Account", "Dictation", "Recording", "Screenshots",
                             "Tolva Bar", "Tolva Actions", "Quick Chat", "Models", "History", "About"}) {
        tolva.click(pane, "push button");
        waitForPane(pane);
    }
    const QString window = QString::number(waitForPane("About").id);
    desktop().run({"xdotool", "windowsize", window, "300", "720"});
    desktop().run({"xdotool", "windowmove", window, "40", "30"});
    requireThat("it is resized and moved", [&] {
        const QRect frame = waitForPane("About").geometry;
        return frame.size() == QSize{860, 720} && frame.topLeft() != QPoint{};
    });
    const QRect frame = waitForPane("About").geometry;
    waitForStoredPlace(tolva, frame);

    tolva.kill();
    tolva.restart();
    tolva.chooseFromTray("About Tolva");
    EXPECT_EQ(waitForPane("About").geometry, frame);
}

/// Under each window manager it stays a window of its own, which taskbars and window switchers list, and comes back
/// where it was left, though they frame and place it each in their own way.
class SettingsWindowTest : public SettingsTest, public testing::WithParamInterface<const char*> {};

TEST_P(SettingsWindowTest, IsListedAsAWindowOfItsOwnAndComesBackWhereItWasLeft) {
    startDesktop({.compositor = false, .windowManager = GetParam()});
    auto& tolva = openSettings();
    const QString first = QString::number(waitForPane("General").id);
    EXPECT_EQ(desktop().run({"xprop", "-id", first, "WM_TRANSIENT_FOR"}).trimmed(), "WM_TRANSIENT_FOR:  not found.");
    EXPECT_TRUE(desktop()
                    .run({"xprop", "-id", first, "_NET_WM_WINDOW_TYPE"})
                    .startsWith("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG"));
    if (GetParam() != QString{"i3"}) {
        // Window switchers leave out what is transient for an application.
        const Editor editor{desktop(), EditorKind::xterm, "other"};
        requireThat("the other window has the keyboard",
                    [&] { return desktop().screen().focusedWindow()->title != "General"; });
        desktop().press("alt+Tab");
        waitForPane("General");
    }

    // Close to the top, where Qt's own restoring moves a window down to make room for the title bar that it guesses.
    for (const QPoint place : {QPoint{40, 30}, QPoint{300, 200}}) {
        const QString window = QString::number(waitForPane("General").id);
        desktop().run({"xdotool", "windowmove", window, QString::number(place.x()), QString::number(place.y())});
        requireThat("it is moved", [&] { return waitForPane("General").geometry.topLeft() == place; });
        const QRect left = waitForPane("General").geometry;
        waitForStoredPlace(tolva, left);
        EXPECT_EQ(tolva.quit(), 0);
        tolva.restart();
        tolva.chooseFromTray("Settings…");
        requireThat("it comes back where it was left", [&] { return waitForPane("General").geometry == left; });
    }
}

INSTANTIATE_TEST_SUITE_P(Each, SettingsWindowTest, testing::Values("openbox", "xfwm4", "i3"));

TEST_F(SettingsTest, FitsASmallScreenAtScale2) {
    startDesktop({.compositor = false, .windowManager = "xfwm4", .scale = 2});
    auto& tolva = openSettings();
    EXPECT_TRUE(desktop().screen().geometry().contains(waitForPane("General").geometry));
    tolva.click("About", "push button");
    waitForPane("About");
}

TEST_F(SettingsTest, FloatsAtItsOwnSizeUnderATilingWindowManager) {
    startDesktop({.compositor = false, .windowManager = "i3"});
    auto& tolva = openSettings();
    EXPECT_EQ(waitForPane("General").geometry.size(), QSize(1000, 668));
    tolva.click("Shortcuts", "push button");
    const QRect window = waitForPane("Shortcuts").geometry;
    for (const char* control : {"Quick Chat", "Record Shortcut"})
        EXPECT_TRUE(window.contains(tolva.waitFor(control).geometry)) << control;
}

TEST_F(SettingsTest, CanBeUsedByKeyboardAlone) {
    auto& tolva = openSettings();
    desktop().type("actions");
    desktop().press("Tab Tab Tab Return");
    waitForPane("Tolva Actions");
    desktop().press("ctrl+bracketleft");
    waitForPane("General");

    desktop().press("Tab Tab space");
    waitForDefault(tolva, "launchAtLogin", false);
    EXPECT_FALSE(QFile::exists(desktop().home() + "/.config/autostart/com.ravel.tolva.desktop"));
    desktop().press("ctrl+w");
    EXPECT_TRUE(waitUntil([&] { return tolva.windows().isEmpty(); }));
}

TEST_F(SettingsTest, TabFollowsViewsThatWereRebuilt) {
    auto& tolva = openSettings({.defaults = {{"dictationVocabulary", QJsonArray{"first"}}}});
    tolva.click("Dictation", "push button");
    tolva.click("Vocabulary", "text");
    desktop().type("second,");
    waitForDefault(tolva, "dictationVocabulary", QJsonArray{"first", "second"});
    desktop().press("shift+Tab space");
    waitForDefault(tolva, "dictationVocabulary", QJsonArray{"first"});
    EXPECT_TRUE(waitUntil([&] { return tolva.waitFor("Vocabulary", "text").focused; }));
}

TEST_F(SettingsTest, ReturnSignsInAndTheArrivingDeviceListLeavesTheKeyboardWhereItIs) {
    auto& tolva = openSettings({.environment = gateway.environment()});
    tolva.click("Account", "push button");
    tolva.waitForText("Not signed in");
    desktop().press("Return");
    requireThat("the browser is opened", [&] { return !desktop().openedLinks().isEmpty(); });
    followCallback(desktop(), gateway.accounts.approve(desktop().openedLinks().last()));
    tolva.waitFor("This computer");

    tolva.click("General");
    gateway.fail("GET auth/sessions", 500, "No list today");
    gateway.hold("GET auth/sessions");
    tolva.click("Account", "push button");
    tolva.click("Search settings…");
    desktop().press("shift+Tab");
    requireThat("the last button has the keyboard", [&] { return tolva.waitFor("Open Library").focused; });
    gateway.release();
    tolva.waitUntilGone("This computer");
    EXPECT_TRUE(tolva.waitFor("Open Library").focused);
}

TEST_F(SettingsTest, TheRecorderTakesAGrabbedCombinationWhichThenFiresForItsNewName) {
    auto& tolva = openSettings();
    tolva.click("Shortcuts");
    tolva.click("Edit the shortcut for Dictation");
    tolva.waitForText("Press a new combination");
    desktop().press("shift+a");
    tolva.waitForText("Shift on its own can't be a global shortcut");
    desktop().press("super+shift+2");
    tolva.waitForText("Already used by Screenshot.");
    waitForDefault(tolva, "shortcut.toggleDictation", "Super+Shift+2");
    desktop().press("Escape");
    tolva.waitUntilGone("Add Ctrl");

    desktop().press("super+shift+2");
    tolva.waitForLog("Dictation shortcut pressed");
    EXPECT_FALSE(tolva.log().contains("Capture Screenshot shortcut pressed"));
    desktop().press("Escape");

    tolva.click("Reset to defaults");
    waitForDefault(tolva, "shortcut.toggleDictation", QJsonValue::Undefined);
}

TEST_F(SettingsTest, TheVocabularyIsEditedWordByWord) {
    auto& tolva = openSettings({.defaults = {{"dictationVocabulary", QJsonArray{"old"}}}});
    tolva.click("Dictation", "push button");
    tolva.click("Vocabulary", "text");
    desktop().type(" Ravel ,,RAVEL,Tolva");
    desktop().press("Return");
    waitForDefault(tolva, "dictationVocabulary", QJsonArray{"old", "Ravel", "Tolva"});
    tolva.click("Remove “old”");
    waitForDefault(tolva, "dictationVocabulary", QJsonArray{"Ravel", "Tolva"});
}

TEST_F(SettingsTest, TheAPIKeyGoesToTheKeyringAndShowsOnlyMasked) {
    const QString key = "key-0123456789-secret-middle-0123456789";
    auto& tolva = openSettings();
    tolva.click("Models");
    tolva.click("API Key", "text");
    desktop().type(key);
    desktop().press("Return");
    tolva.waitForText("key-012345…6789");

    tolva.restart();
    tolva.chooseFromTray("Settings…");
    tolva.click("Models");
    tolva.waitForText("key-012345…6789");
    EXPECT_FALSE(tolva.shows("secret-middle"));
    tolva.click("Clear");
    tolva.waitFor("Save");
}

TEST_F(SettingsTest, SharingShowsTheLastKnownValuesWhileTheGatewayIsDown) {
    auto& tolva = launch({.environment = gateway.environment()});
    signIn(tolva, desktop(), gateway);
    tolva.chooseFromTray("Settings…");
    tolva.click("Account", "push button");
    tolva.waitForText("This computer");
    tolva.click("Sharing");
    tolva.click("Self Destruct");
    tolva.click("1 week");
    ASSERT_TRUE(waitUntil([&] { return !gateway.calls("PATCH share-preferences").isEmpty(); }));
    EXPECT_EQ(gateway.calls("PATCH share-preferences").last().json["expiresAfterSeconds"], 604800);
    tolva.click("General");

    gateway.goOffline();
    tolva.click("Sharing");
    tolva.waitForText("sharing settings.");
    EXPECT_TRUE(tolva.shows("1 week"));
}

} // namespace
} // namespace tolva::test
