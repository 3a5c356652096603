#include "support/DesktopTest.h"
#include "support/SignIn.h"

#include <QDirIterator>

namespace tolva::test {
namespace {

class AccountTest : public DesktopTest {
protected:
    RunningTolva& launchWithGateway() { return launch({.environment = gateway.environment()}); }

    void waitForTrayItem(RunningTolva& tolva, const QString& title) {
        requireThat("the menu shows " + title, [&] {
            const auto items = tolva.openTrayMenu();
            desktop().press("Escape");
            return std::ranges::count(items, title, &Control::name) > 0;
        });
    }

    /// Tolva's log, and the files that it has written.
    QByteArray everythingWritten(const RunningTolva& tolva) {
        QByteArray written = tolva.log().toUtf8();
        for (const char* folder : {"/.config/Tolva", "/.local/share/Tolva"}) {
            for (QDirIterator files{desktop().home() + folder, QDir::Files, QDirIterator::Subdirectories};
                 files.hasNext();) {
                QFile file{files.next()};
                if (file.open(QFile::ReadOnly))
                    written += file.readAll();
            }
        }
        return written;
    }

    StandInGateway gateway;
};

TEST_F(AccountTest, SignsInStaysSignedInAndSignsOut) {
    auto& tolva = launchWithGateway();
    tolva.chooseFromTray("Open Library…");
    EXPECT_TRUE(waitUntil([&] { return desktop().openedLinks().contains(QUrl{gateway.panelURL()}); }));
    EXPECT_TRUE(gateway.calls().isEmpty());

    signIn(tolva, desktop(), gateway);
    waitForTrayItem(tolva, "Ada");
    tolva.quit();
    const QByteArray written = everythingWritten(tolva);
    for (const QString& secret : gateway.accounts.secrets())
        EXPECT_FALSE(written.contains(secret.toUtf8()));

    tolva.restart();
    waitForTrayItem(tolva, "Ada");
    tolva.chooseFromTray("Sign Out");
    EXPECT_TRUE(waitUntil([&] { return gateway.accounts.sessionCount() == 0; }));
    waitForTrayItem(tolva, "Sign In…");
}

TEST_F(AccountTest, TheDesktopHandsTheCallbackToACopyThatIsNotInstalled) {
    auto& tolva = launchWithGateway();
    const QUrl callback = gateway.accounts.approve(beginSignIn(tolva, desktop()));
    requireThat("the scheme has a handler",
                [&] { return !desktop().run({"xdg-mime", "query", "default", "x-scheme-handler/tolva"}).isEmpty(); });
    desktop().run({"/usr/bin/xdg-open", callback.toString(QUrl::FullyEncoded)});
    tolva.waitForText("Signed in as Ada");
}

TEST_F(AccountTest, SaysWhyASignInFailedAndWaitsOutAStrayCallback) {
    auto& tolva = launchWithGateway();
    gateway.goOffline();
    tolva.chooseFromTray("Sign In…");
    tolva.waitForText("Network error: ");
    tolva.click("OK");
    EXPECT_TRUE(desktop().openedLinks().isEmpty());

    gateway.goOnline();
    const QUrl genuine = gateway.accounts.approve(beginSignIn(tolva, desktop()));
    QUrl forged = genuine;
    forged.setQuery(forged.query() + "x");
    followCallback(desktop(), forged);
    tolva.waitForLog("Ignored a sign-in callback");
    EXPECT_EQ(gateway.accounts.sessionCount(), 0);
    followCallback(desktop(), genuine);
    tolva.waitForText("Signed in as Ada");
    EXPECT_FALSE(tolva.shows("Sign-in failed"));
}

TEST_F(AccountTest, SaysThatASignInWithoutAKeyringEndsAtQuit) {
    startDesktop({.keyring = false});
    auto& tolva = launchWithGateway();
    followCallback(desktop(), gateway.accounts.approve(beginSignIn(tolva, desktop())));
    tolva.waitForText("lasts only until Tolva quits");
    EXPECT_TRUE(tolva.shows("Signed in as Ada"));
}

} // namespace
} // namespace tolva::test
