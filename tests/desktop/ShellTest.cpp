// The built application as a process and as an icon in the tray.

#include "support/DesktopTest.h"

#include <QDir>

#include <gmock/gmock.h>

#include <csignal>

namespace tolva::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const QString autostartEntry = "~/.config/autostart/com.ravel.tolva.desktop";

class ShellTest : public DesktopTest {
protected:
    qsizetype trayIconCount() { return desktop().screen().trayIcons().size(); }
};

TEST_F(ShellTest, SitsInTheTrayAndQuitsFromItsMenu) {
    auto& tolva = launch();
    QStringList titles;
    for (const Control& item : tolva.openTrayMenu())
        titles << item.name;
    EXPECT_THAT(titles,
                ElementsAre("Quick Chat", "Capture Area", "Capture Fullscreen", "Capture Window", "Record Screen",
                            "Microphone", "Hide Desktop Icons", "No recent captures", "Open Library…", "Sign In…",
                            "Settings…", "Permissions & Setup…", "About Tolva", "Check for Updates…", "Quit Tolva"));
    EXPECT_FALSE(tolva.waitFor("No recent captures").enabled);

    desktop().press("Escape");
    tolva.waitUntilGone("Quit Tolva");
    tolva.chooseFromTray("Quit Tolva");
    EXPECT_EQ(tolva.waitForExit(), 0);
    EXPECT_TRUE(waitUntil([&] { return trayIconCount() == 0; }));
}

TEST_F(ShellTest, RemembersTheMicrophoneChosenFromItsMenu) {
    auto& tolva = launch();
    tolva.chooseFromTray({"Microphone", "Virtual Microphone"});
    ASSERT_TRUE(waitUntil([&] { return tolva.defaults().value("selectedInputDeviceID") == "microphone"; }));

    tolva.restart();
    tolva.chooseFromTray("Microphone");
    EXPECT_TRUE(tolva.waitFor("Virtual Microphone").checked);
    EXPECT_FALSE(tolva.waitFor("System Default").checked);
    tolva.click("System Default");
    EXPECT_TRUE(waitUntil([&] { return !tolva.defaults().contains("selectedInputDeviceID"); }));
}

TEST_F(ShellTest, StartsOnABareDesktopSaysWhatIsMissingAndJoinsALateTray) {
    startDesktop({.compositor = false, .tray = false, .keyring = false, .sound = false, .accessibilityBus = false});
    auto& tolva = launch();
    for (const char* line : {"no tray", "No compositor", "No keyring", "No sound server", "No accessibility bus"})
        tolva.waitForLog(line);

    desktop().add("tray");
    EXPECT_TRUE(waitUntil([&] { return trayIconCount() == 1; }));
}

TEST_F(ShellTest, StopsInOrderOnASignalAndAtLogout) {
    for (const int signal : {SIGTERM, SIGINT}) {
        auto& tolva = launch();
        ::kill(pid_t(tolva.pid()), signal);
        EXPECT_EQ(tolva.waitForExit(), 0) << "signal " << signal;
        tolva.waitForLog("Tolva stopped");
    }

    // With a window, which the stop sequence has to delete.
    auto& tolva = launch({.defaults = {{"tolvaBarEnabled", true}}});
    tolva.chooseFromTray("Settings…");
    // The display ends in the middle of an animation.
    tolva.hover("Edit the shortcut for *");
    ::kill(pid_t(tolva.pid()), SIGSTOP);
    desktop().endDisplay();
    ::kill(pid_t(tolva.pid()), SIGCONT);
    EXPECT_EQ(tolva.waitForExit(), 0);
    tolva.waitForLog("Tolva stopped");
}

TEST_F(ShellTest, ANewInstanceLoadsOnlyAfterTheOldOneHasEnded) {
    auto& older = launch();
    ::kill(pid_t(older.pid()), SIGSTOP);
    auto& newer = launch({.waitUntilStarted = false});
    EXPECT_FALSE(waitUntil([&] { return newer.log().contains("Tolva started"); }, 1s));

    // As if the older one were saving a last change.
    QJsonObject saved = older.defaults();
    saved["launchAtLogin"] = false;
    older.write(RunningTolva::defaultsFile, QJsonDocument{saved}.toJson());
    ::kill(pid_t(older.pid()), SIGCONT);

    EXPECT_EQ(older.waitForExit(), 0);
    newer.waitForLog("Tolva started");
    EXPECT_EQ(newer.file(autostartEntry), "");
    EXPECT_TRUE(waitUntil([&] { return trayIconCount() == 1; }));
}

TEST_F(ShellTest, ALaunchWithOnlyAURLHandsItOver) {
    auto& running = launch();
    auto& messenger = launch({.arguments = {"tolva://auth/callback?code=secret"}, .waitUntilStarted = false});
    EXPECT_EQ(messenger.waitForExit(), 0);

    running.waitForLog("tolva://auth/callback");
    EXPECT_TRUE(running.isRunning());
    EXPECT_FALSE(running.log().contains("secret"));
}

TEST_F(ShellTest, RefusesABadLaunchInOneLineAndLeavesTheRunningInstanceAlone) {
    const std::pair<Launch, const char*> cases[] = {
        {{.arguments = {"--frobnicate"}}, "unknown option '--frobnicate'"},
        {{.arguments = {"-overlayTheme"}}, "needs a value"},
        {{.environment = {{"DISPLAY", ""}}}, "cannot open the X11 display"},
        {{.environment = {{"DISPLAY", ":4711"}}}, "cannot open the X11 display ':4711'"},
    };
    auto& running = launch();
    for (auto [options, message] : cases) {
        options.waitUntilStarted = false;
        auto& refused = launch(options);
        EXPECT_GT(refused.waitForExit(), 0) << message;
        EXPECT_THAT(refused.log().toStdString(), HasSubstr(message));
        EXPECT_EQ(refused.log().count('\n'), 1) << message;
    }
    EXPECT_TRUE(running.isRunning());
}

TEST_F(ShellTest, SetsDamagedDefaultsAside) {
    const QByteArray damaged = R"({"overlayTheme": "da)";
    auto& tolva = launch({.files = {{RunningTolva::defaultsFile, damaged}},
                          .arguments = {"-ApplicationsFolderInstall.declined", "true"}});
    ASSERT_EQ(tolva.quit(), 0);

    const auto backups = QDir{tolva.path("~/.config/Tolva")}.entryInfoList({"defaults.json.corrupted-*"});
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(tolva.file(backups.first().filePath()), damaged);
    EXPECT_EQ(tolva.defaults().value("launchAtLogin"), true);
}

TEST_F(ShellTest, IsALoginItemUnlessToldOtherwiseAndNeverStoresAnOverride) {
    auto& first = launch();
    EXPECT_THAT(first.file(autostartEntry).toStdString(), HasSubstr(Launch{}.program.toStdString()));
    desktop().run({"desktop-file-validate", first.path(autostartEntry)});
    ASSERT_EQ(first.quit(), 0);

    auto& second = launch({.arguments = {"-launchAtLogin", "false"}});
    ASSERT_EQ(second.quit(), 0);
    EXPECT_EQ(second.file(autostartEntry), "");
    EXPECT_EQ(second.defaults().value("launchAtLogin"), true);
}

} // namespace
} // namespace tolva::test
