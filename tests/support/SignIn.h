#pragma once

#include "support/RunningTolva.h"
#include "support/StandInGateway.h"

namespace tolva::test {

/// Chooses "Sign In…" in the tray menu and gives the page that the browser was asked to open.
QUrl beginSignIn(RunningTolva& tolva, const TestDesktop& desktop);

/// Follows a `tolva://` link as a browser does: by starting Tolva with it.
void followCallback(const TestDesktop& desktop, const QUrl& callback);

/// Signs in a Tolva that was launched with `gateway.environment()`, and dismisses the alert that says so.
void signIn(RunningTolva& tolva, const TestDesktop& desktop, StandInGateway& gateway,
            const QString& email = StandInAccounts::defaultEmail);

} // namespace tolva::test
