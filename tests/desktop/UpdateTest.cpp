#include "core/AppInfo.h"
#include "support/DesktopTest.h"
#include "support/StandInUpdateFeed.h"

namespace tolva::test {
namespace {

using testing::HasSubstr;

constexpr char plugIn[] = "/lib/tolva/libtolva_media.so";
constexpr char moveButton[] = "Move to ~/.local";
constexpr char updateRow[] = "A new update is available…";

QString buildFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..");
}

class InstallTest : public DesktopTest {
protected:
    QString installed() { return QFileInfo{desktop().home()}.canonicalFilePath() + "/.local/opt/tolva"; }
    QString downloaded() { return desktop().home() + "/Downloads/Tolva 1"; }

    /// Makes a copy of Tolva in `root` and gives its program.
    QString copyTo(const QString& root, const QString& program = "tolva") {
        desktop().run({"install", "-D", buildFolder() + "/bin/" + program, root + "/bin/tolva"});
        desktop().run({"install", "-D", buildFolder() + plugIn, root + plugIn});
        return root + "/bin/tolva";
    }

    RunningTolva& launchWithOffer(const QString& program, QJsonObject defaults = {}) {
        defaults.insert("ApplicationsFolderInstall.declined", false);
        return launch({.defaults = defaults, .program = program});
    }

    /// The new process writes to the log of the one that started it.
    void expectRelaunch(RunningTolva& tolva) {
        EXPECT_EQ(tolva.waitForExit(), 0);
        requireThat("the new copy has started", [&] { return tolva.log().count("Tolva started") == 2; });
    }

    void quitRelaunched(RunningTolva& tolva) {
        tolva.chooseFromTray("Quit Tolva");
        requireThat("the new copy has stopped", [&] { return tolva.log().count("Tolva stopped") == 2; });
    }
};

TEST_F(InstallTest, MovesItselfAndTakesTheLoginItemAndLinksAlong) {
    auto& tolva = launchWithOffer(copyTo(downloaded()));
    tolva.click(moveButton);
    expectRelaunch(tolva);

    const QString program = installed() + "/bin/tolva";
    for (const char* entry : {"~/.config/autostart/com.ravel.tolva.desktop", "../applications/com.ravel.tolva.desktop",
                              "../applications/com.ravel.tolva.links.desktop"})
        EXPECT_THAT(tolva.file(entry).toStdString(), HasSubstr("Exec=" + program.toStdString())) << entry;
    EXPECT_EQ(QFileInfo{tolva.path("~/.local/bin/tolva")}.canonicalFilePath(), program);
    EXPECT_TRUE(QFile::exists(tolva.path("../icons/hicolor/scalable/apps/com.ravel.tolva.svg")));
    EXPECT_TRUE(QFile::exists(installed() + plugIn));
    EXPECT_FALSE(QFile::exists(downloaded() + "/bin/tolva"));
    EXPECT_FALSE(tolva.find(moveButton));
    quitRelaunched(tolva);
}

TEST_F(InstallTest, ReplacesAnOlderCopyAndLeavesABuildFolderAlone) {
    copyTo(installed(), "tolva-old");
    const QString program = copyTo(downloaded());
    desktop().run({"touch", downloaded() + "/CMakeCache.txt"});
    auto& tolva = launchWithOffer(program);
    tolva.click(moveButton);
    expectRelaunch(tolva);
    EXPECT_EQ(desktop().run({installed() + "/bin/tolva", "--version"}).trimmed(), "Tolva " + AppInfo::version());
    EXPECT_TRUE(QFile::exists(program));
    quitRelaunched(tolva);
}

TEST_F(InstallTest, OpensANewerInstalledCopyInsteadOfReplacingIt) {
    auto& newer = launchWithOffer(copyTo(downloaded()));
    newer.click(moveButton);
    expectRelaunch(newer);
    quitRelaunched(newer);

    auto& older = launchWithOffer(copyTo(desktop().home() + "/Downloads/Tolva 0.9", "tolva-old"));
    older.waitForText("Tolva " + AppInfo::version() + " is installed in ~/.local");
    EXPECT_FALSE(older.find(moveButton));
    older.click("Open Newer Tolva");
    expectRelaunch(older);
    EXPECT_EQ(desktop().run({installed() + "/bin/tolva", "--version"}).trimmed(), "Tolva " + AppInfo::version());
    quitRelaunched(older);
}

TEST_F(InstallTest, KeepsRunningWhenTheMoveOrTheRelaunchFails) {
    const QString program = copyTo(downloaded());
    auto& tolva = launchWithOffer(program);
    tolva.write("~/.local/opt", "in the way");
    tolva.click(moveButton);
    tolva.waitForText("Couldn't move Tolva to ~/.local");

    QFile::remove(tolva.path("~/.local/opt"));
    tolva.restart();
    QFile::rename(program, downloaded() + "/tolva");
    tolva.write(program, "#!/bin/sh\nexit 127\n");
    tolva.click(moveButton);
    tolva.waitForText("Couldn't relaunch Tolva");
    EXPECT_TRUE(tolva.isRunning());
    EXPECT_TRUE(QFile::exists(downloaded() + plugIn));
}

TEST_F(InstallTest, AsksBeforeOnboardingAndUntilToldNotTo) {
    auto& tolva = launchWithOffer(copyTo(downloaded()), {{"hasCompletedOnboarding", false}});
    const auto showsOnboarding = [&] { return tolva.shows("Microphone"); };
    tolva.waitFor(moveButton);
    EXPECT_FALSE(showsOnboarding());
    desktop().press("Escape");
    requireThat("onboarding follows", showsOnboarding);

    tolva.restart();
    tolva.click("Don't ask again");
    tolva.click("Do Not Move");
    requireThat("onboarding follows", showsOnboarding);

    tolva.restart();
    requireThat("onboarding comes at once", showsOnboarding);
    EXPECT_FALSE(tolva.find(moveButton));
}

class UpdateTest : public InstallTest {
protected:
    RunningTolva& launchOldRelease(const QString& root) {
        return launch({.environment = {{"TEST_FEED_URL", feed.url()}, {"TEST_PUBLIC_KEY", feed.publicKey()}},
                       .program = copyTo(root, "tolva-old")});
    }

    StandInUpdateFeed feed;
};

TEST_F(UpdateTest, RemindsGentlyThenUpdatesAndRelaunches) {
    feed.publish(buildFolder());
    auto& tolva = launchOldRelease(installed());
    tolva.waitForLog("Update cycle finished cleanly: check=scheduled");
    EXPECT_FALSE(tolva.find("Install Update"));
    EXPECT_EQ(feed.requestCount(), 1);

    feed.holdDownloads(true);
    tolva.chooseFromTray(updateRow);
    tolva.click("Install Update");
    tolva.waitFor("Download progress");
    tolva.click("Cancel");
    tolva.waitForLog("User cancelled download");
    feed.holdDownloads(false);
    EXPECT_NE(tolva.openTrayMenu().first().name, updateRow);
    desktop().press("Escape");

    tolva.chooseFromTray("Check for Updates…");
    tolva.click("Install Update");
    expectRelaunch(tolva);
    tolva.chooseFromTray("About Tolva");
    tolva.waitForText("Version " + AppInfo::version());
    quitRelaunched(tolva);
}

TEST_F(UpdateTest, ACopyThatCannotReplaceItselfTellsWhatItFinds) {
    auto& tolva = launchOldRelease(downloaded());
    tolva.waitForLog("Update cycle finished with error: check=scheduled");
    const auto check = [&](const QString& result) {
        tolva.chooseFromTray("Check for Updates…");
        tolva.waitForText(result);
        EXPECT_FALSE(tolva.find("Install Update"));
        tolva.click("OK");
        tolva.waitUntilGone("OK");
    };
    check("The server answered with status 404.");
    feed.publishScript("0.9.0");
    check("You're up to date");
    feed.publishScript("2.0");
    check("Tolva 2.0 is now available.");
}

TEST_F(UpdateTest, WithoutAFeedTheAboutPaneSaysSo) {
    auto& tolva = launch({.program = buildFolder() + "/bin/tolva-old"});
    tolva.chooseFromTray("About Tolva");
    tolva.click("Check for Updates…", "push button");
    tolva.waitForText("built without an update feed");
    EXPECT_FALSE(tolva.waitFor("Check for Updates…", "push button").enabled);
    tolva.click("OK");
    requireThat("it can check again", [&] { return tolva.waitFor("Check for Updates…", "push button").enabled; });
    EXPECT_FALSE(tolva.log().contains("check=scheduled"));
}

} // namespace
} // namespace tolva::test
