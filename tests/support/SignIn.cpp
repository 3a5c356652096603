#include "support/SignIn.h"

#include "support/Require.h"

namespace tolva::test {

QUrl beginSignIn(RunningTolva& tolva, const TestDesktop& desktop) {
    const qsizetype linksBefore = desktop.openedLinks().size();
    tolva.chooseFromTray("Sign In…");
    requireThat("the browser is opened", [&] { return desktop.openedLinks().size() > linksBefore; });
    return desktop.openedLinks().last();
}

void followCallback(const TestDesktop& desktop, const QUrl& callback) {
    desktop.run({Launch{}.program, callback.toString(QUrl::FullyEncoded)});
}

void signIn(RunningTolva& tolva, const TestDesktop& desktop, StandInGateway& gateway, const QString& email) {
    followCallback(desktop, gateway.accounts.approve(beginSignIn(tolva, desktop), email));
    tolva.waitForText("Signed in as ");
    tolva.click("OK");
    tolva.waitUntilGone("OK");
}

} // namespace tolva::test
