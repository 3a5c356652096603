#include "support/DesktopTest.h"
#include "support/Editor.h"

namespace tolva::test {
namespace {

constexpr auto title = "Welcome to Tolva";
constexpr auto completed = "hasCompletedOnboarding";

class OnboardingTest : public DesktopTest {
protected:
    RunningTolva& launchForTheFirstTime(const QMap<QString, QString>& environment = {}) {
        return launch({.defaults = {{completed, false}}, .environment = environment});
    }

    QByteArray accessibilityProperty(const QString& method, const QStringList& value = {}) {
        return desktop().run(QStringList{"dbus-send", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                         "org.freedesktop.DBus.Properties." + method, "string:org.a11y.Status",
                                         "string:IsEnabled"} +
                             value);
    }
    bool isAccessibilityEnabled() { return accessibilityProperty("Get").contains("true"); }
    void switchAccessibilityOff() { accessibilityProperty("Set", {"variant:boolean:false"}); }

    void expectNoWindowAtTheNextLaunch(RunningTolva& tolva) {
        tolva.waitUntilGone(title);
        tolva.restart();
        EXPECT_TRUE(tolva.defaults()[completed].toBool());
        EXPECT_FALSE(waitUntil([&] { return desktop().screen().window(title).has_value(); }, 1s));
    }
};

TEST_F(OnboardingTest, ShowsOnceOnACapableDesktopAndAgainFromTheMenu) {
    auto& tolva = launchForTheFirstTime();
    tolva.waitFor("All set — you're ready to go.");
    EXPECT_EQ(tolva.findAll("Granted").size(), 3);
    EXPECT_FALSE(tolva.find("Grant Access"));

    const WindowInfo window = desktop().waitForWindow(title);
    EXPECT_EQ(window.geometry.size(), QSize(520, 620));
    desktop().close(window);
    expectNoWindowAtTheNextLaunch(tolva);

    tolva.chooseFromTray("Permissions & Setup…");
    tolva.click("Start Using Tolva");
    tolva.waitUntilGone(title);
}

TEST_F(OnboardingTest, MakesRoomForTheFrameOnAScreenThatIsTooShort) {
    startDesktop({.compositor = false, .windowManager = "xfwm4", .scale = 2});
    launchForTheFirstTime();
    desktop().waitForWindow(title);
    EXPECT_TRUE(waitUntil([&] {
        const auto window = desktop().screen().window(title);
        return window && desktop().screen().geometry().contains(window->geometry);
    }));
}

TEST_F(OnboardingTest, EnablesAccessibilityOnlyWhenAskedAndReturnsUntilThen) {
    startDesktop({.accessibilityEnabled = false});
    auto& tolva = launchForTheFirstTime();
    tolva.click("Skip for Now");
    tolva.waitUntilGone(title);
    tolva.restart();
    EXPECT_FALSE(tolva.defaults()[completed].toBool());
    EXPECT_FALSE(isAccessibilityEnabled());

    tolva.click("Grant Access");
    tolva.waitForText("Restart the apps that are already open");
    EXPECT_TRUE(isAccessibilityEnabled());
    tolva.waitForLog("Accessibility trust changed: true");
    tolva.click("Start Using Tolva");
    expectNoWindowAtTheNextLaunch(tolva);

    switchAccessibilityOff();
    tolva.restart();
    tolva.waitFor("Grant Access");
}

TEST_F(OnboardingTest, TheIconDragsALauncherForThisCopyIntoAnotherApplication) {
    startDesktop({.accessibilityEnabled = false});
    const Editor editor{desktop(), EditorKind::mousepad};
    desktop().run({"xdotool", "windowmove", QString::number(editor.window().id), "0", "200"});
    auto& tolva = launchForTheFirstTime();
    tolva.click("Grant Access");

    // The icon never comes to rest, so it is found from the words beside it.
    const QPoint icon = tolva.waitFor("They share their text*").geometry.topLeft() - QPoint{40, 0};
    desktop().dragAndDrop(icon, editor.window().geometry.center());
    desktop().waitForWindow("com.ravel.tolva.desktop");
    const QString launcher = tolva.file("com.ravel.tolva.desktop");
    EXPECT_TRUE(launcher.contains(QRegularExpression{R"(\nExec="?/.+/tolva"? %u\n)"})) << qPrintable(launcher);
}

TEST_F(OnboardingTest, FollowsTheDesktopWithoutAClick) {
    startDesktop({.sound = false});
    auto& tolva = launchForTheFirstTime();
    tolva.waitFor("Check Again");

    desktop().add("sound");
    tolva.waitFor("Start Using Tolva");
    tolva.waitUntilGone("Check Again");

    switchAccessibilityOff();
    tolva.waitFor("Skip for Now");
    tolva.waitFor("Grant Access");
}

TEST_F(OnboardingTest, ExplainsWhatCannotBeGrantedAndDoesNotComeBackForIt) {
    startDesktop({.sound = false});
    const QString mixer = desktop().home() + "/pavucontrol";
    QFile script{mixer};
    ASSERT_TRUE(script.open(QFile::WriteOnly));
    script.write("#!/bin/sh\ntouch \"$0.opened\"\n");
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    script.close();

    auto& tolva = launchForTheFirstTime(
        {{"XDG_SESSION_TYPE", "wayland"}, {"PATH", desktop().home() + ':' + desktop().environment().value("PATH")}});
    tolva.waitForText("No microphone was found");
    tolva.waitForText("This is a Wayland desktop");
    tolva.click("Open Sound Settings");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(mixer + ".opened"); }));

    tolva.click("Skip for Now");
    expectNoWindowAtTheNextLaunch(tolva);
}

} // namespace
} // namespace tolva::test
