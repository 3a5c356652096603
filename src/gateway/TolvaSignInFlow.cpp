#include "gateway/TolvaSignInFlow.h"

#include "core/Logger.h"
#include "gateway/GatewayConnection.h"
#include "platform/URLScheme.h"
#include "platform/Workspace.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QUrlQuery>

namespace tolva {
namespace {

const Logger logger{"TolvaSignIn"};

/// Nothing tells Tolva that the tab was closed, and no other sign-in can begin while this one waits.
constexpr auto browserPatience = 5min;

QString base64URL(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString randomSecret() {
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return base64URL({reinterpret_cast<const char*>(words.data()), sizeof words});
}

QString queryItem(const QUrl& url, const QString& name) {
    return QUrlQuery{url}.queryItemValue(name, QUrl::FullyDecoded);
}

/// Only a callback with the sign-in's own state gets this far.
Result<std::optional<SignInGrant>> grantIn(const QUrl& callback, const QString& verifier) {
    using Grant = std::optional<SignInGrant>;
    const auto item = [&callback](const char* name) { return queryItem(callback, name); };
    if (item("error") == "access_denied")
        return Grant{};
    if (!item("error").isEmpty())
        return Error{"The web panel reported an error: " + item("error")};
    if (item("code").isEmpty())
        return Error{"The browser's answer holds no sign-in code."};
    return Grant{{item("code"), verifier}};
}

} // namespace

bool TolvaSignInFlow::openInDefaultBrowser(const QUrl& url) {
    URLScheme::claim();
    return Workspace::openLink(url.toString(QUrl::FullyEncoded));
}

Task<Result<std::optional<SignInGrant>>> TolvaSignInFlow::authorize(QUrl panel, QString deviceName,
                                                                    std::stop_token stop) {
    const QString state = randomSecret();
    const QString verifier = randomSecret();
    const QString challenge = base64URL(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
    const auto page = urlBelow(panel, {"auth", "device"},
                               {{"state", state},
                                {"code_challenge", challenge},
                                {"code_challenge_method", "S256"},
                                {"device_name", deviceName}});

    const auto arrival = m_waiting.emplace(Waiting{.state = state}).callback;
    const auto stopWaiting = qScopeGuard([this] { m_waiting.reset(); });
    if (!m_browser(page.value()))
        co_return Error{"Could not open the browser."};

    QTimer deadline;
    deadline.callOnTimeout([arrival] { arrival.resolve(std::nullopt); });
    deadline.start(browserPatience);
    const auto callback = co_await arrival.wait(stop);
    if (!callback)
        co_return Error{"The sign-in was not finished in the browser in time."};
    co_return grantIn(*callback, verifier);
}

bool TolvaSignInFlow::handle(const QUrl& url) {
    if (url.scheme() != "tolva" || '/' + url.host() + url.path() != "/auth/callback")
        return false;
    if (!m_waiting)
        logger.error("Sign-in callback arrived with no sign-in in progress");
    else if (queryItem(url, "state") != m_waiting->state)
        logger.error("Ignored a sign-in callback that does not belong to the sign-in in progress");
    else
        m_waiting->callback.resolve(url);
    return true;
}

} // namespace tolva
