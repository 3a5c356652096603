#pragma once

#include "core/Async.h"
#include "core/Result.h"

#include <QUrl>

namespace tolva {

/// What the browser brought back, with the secret that proves who asked for it.
struct SignInGrant {
    QString code;
    QString codeVerifier;
};

/// The browser's half of a sign-in: opens the web panel with a PKCE challenge and waits for `tolva://auth/callback`.
class TolvaSignInFlow {
public:
    /// Says whether the page could be opened.
    using Browser = std::function<bool(const QUrl&)>;

    /// Also sees to it that the callback will reach this copy of Tolva.
    static bool openInDefaultBrowser(const QUrl& url);

    explicit TolvaSignInFlow(Browser browser = openInDefaultBrowser) : m_browser(std::move(browser)) {}

    /// No grant when the user declined. One sign-in at a time.
    Task<Result<std::optional<SignInGrant>>> authorize(QUrl panel, QString deviceName, std::stop_token stop);

    /// Hands a callback to the sign-in that waits, if it carries that sign-in's state; any other callback is only
    /// logged, so that a stray link cannot end the sign-in. False for any other address.
    bool handle(const QUrl& url);

private:
    struct Waiting {
        /// Gives no address when the time ran out.
        Completion<std::optional<QUrl>> callback;
        QString state;
    };

    Browser m_browser;
    std::optional<Waiting> m_waiting;
};

} // namespace tolva
