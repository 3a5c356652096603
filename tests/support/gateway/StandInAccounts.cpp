#include "support/gateway/StandInAccounts.h"

#include "core/Dates.h"

#include <QCryptographicHash>
#include <QUuid>

namespace tolva::test {
namespace {

using Access = GatewayRouter::Access;

QString newId() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

QString userIdOf(const QString& email) {
    return "user-" + email.section('@', 0, 0);
}

QJsonObject profileOf(const QString& email) {
    const QString name = email.section('@', 0, 0);
    return {{"userId", userIdOf(email)},
            {"email", email},
            {"emailVerified", true},
            {"displayName", name.first(1).toUpper() + name.sliced(1)}};
}

QString challengeOf(const QString& verifier) {
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool isWellFormed(const QUrlQuery& page) {
    return page.queryItemValue("code_challenge_method") == "S256" && !page.queryItemValue("state").isEmpty() &&
           !page.queryItemValue("code_challenge").isEmpty() && !page.queryItemValue("device_name").isEmpty();
}

QUrl callbackFor(const QUrlQuery& page, const QString& name, const QString& value) {
    QUrl callback{"tolva://auth/callback"};
    callback.setQuery(QUrlQuery{{name, value}, {"state", page.queryItemValue("state")}});
    return callback;
}

QString link(const QUrl& target, const QString& title) {
    return QString{"<p><a href=\"%1\">%2</a>"}.arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), title);
}

} // namespace

StandInAccounts::StandInAccounts(GatewayRouter& router) : m_router(router) {
    router.setAuthenticator([this](GatewayCall& call) { authenticate(call); });
    router.route("GET /auth/device", Access::open, std::bind_front(&StandInAccounts::signInPage, this));
    router.route("POST auth/anonymous", Access::open, [this](const GatewayCall&) { return registerAnonymous(); });
    router.route("POST auth/token", Access::open, std::bind_front(&StandInAccounts::redeem, this));
    router.route("POST auth/refresh", Access::open, std::bind_front(&StandInAccounts::refresh, this));
    router.route("GET auth/sessions", Access::account, std::bind_front(&StandInAccounts::listSessions, this));
    router.route("POST auth/logout", Access::account, [this](const GatewayCall& call) {
        return removeSessions([&](const Session& session) { return session.token == call.bearer(); });
    });
    router.route("DELETE auth/sessions/*", Access::account, [this](const GatewayCall& call) {
        return removeSessions([&](const Session& session) {
            return session.id == call.arguments[0] && userIdOf(session.email) == call.userId;
        });
    });
}

void StandInAccounts::addAdopter(Adopter adopter) {
    const auto locked = m_router.lock();
    m_adopters.append(std::move(adopter));
}

QUrl StandInAccounts::approve(const QUrl& page, const QString& email) {
    const auto locked = m_router.lock();
    if (page.path() != "/auth/device" || !isWellFormed(QUrlQuery{page}))
        return callbackFor(QUrlQuery{page}, "error", "invalid_request");
    return grant(QUrlQuery{page}, email);
}

QUrl StandInAccounts::decline(const QUrl& page) {
    return callbackFor(QUrlQuery{page}, "error", "access_denied");
}

void StandInAccounts::setTokenLifetime(std::chrono::seconds lifetime) {
    const auto locked = m_router.lock();
    m_tokenLifetime = lifetime;
}

void StandInAccounts::revokeEverything() {
    const auto locked = m_router.lock();
    m_anonymous.clear();
    m_sessions.clear();
}

qsizetype StandInAccounts::sessionCount() const {
    const auto locked = m_router.lock();
    return m_sessions.size();
}

QStringList StandInAccounts::secrets() const {
    const auto locked = m_router.lock();
    return m_secrets;
}

void StandInAccounts::authenticate(GatewayCall& call) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto session = std::ranges::find(m_sessions, call.bearer(), &Session::token);
    call.isAccount = session != m_sessions.end() && now < session->expiry;
    call.userId = call.isAccount ? userIdOf(session->email) : m_anonymous.value(call.bearer());
    if (call.isAccount)
        session->lastUsedAt = now;
}

QString StandInAccounts::newSecret() {
    return m_secrets.emplaceBack(newId());
}

QUrl StandInAccounts::grant(const QUrlQuery& page, const QString& email) {
    const QString code = newSecret();
    m_grants.insert(code, {page.queryItemValue("code_challenge"), email});
    return callbackFor(page, "code", code);
}

QJsonObject StandInAccounts::issueTokens(Session& session) {
    session.token = newSecret();
    session.refreshToken = newSecret();
    session.lastUsedAt = QDateTime::currentDateTimeUtc();
    session.expiry = session.lastUsedAt.addSecs(m_tokenLifetime.count());
    return {{"token", session.token},
            {"expiresIn", qint64{m_tokenLifetime.count()}},
            {"refreshToken", session.refreshToken},
            {"account", profileOf(session.email)}};
}

GatewayReply StandInAccounts::signInPage(const GatewayCall& call) {
    if (!isWellFormed(call.query))
        return {400, "state, code_challenge, code_challenge_method=S256 and device_name are required"};
    const QString device = call.query.queryItemValue("device_name", QUrl::FullyDecoded);
    return GatewayReply::html("<h1>Sign in on " + device.toHtmlEscaped() + "</h1>" +
                              link(grant(call.query, defaultEmail), QString{"Continue as "} + defaultEmail) +
                              link(callbackFor(call.query, "error", "access_denied"), "Cancel"));
}

GatewayReply StandInAccounts::registerAnonymous() {
    const auto identity = m_anonymous.insert(newSecret(), "anonymous-" + newId());
    return GatewayReply::json({{"token", identity.key()}, {"userId", identity.value()}});
}

GatewayReply StandInAccounts::redeem(const GatewayCall& call) {
    const Grant grant = m_grants.take(call.json["code"].toString());
    if (grant.challenge != challengeOf(call.json["codeVerifier"].toString()))
        return {400, "invalid code or verifier"};

    QJsonObject answer = issueTokens(m_sessions.emplaceBack(Session{.id = newId(),
                                                                    .email = grant.email,
                                                                    .deviceName = call.json["deviceName"].toString(),
                                                                    .platform = call.json["platform"].toString()}));
    if (m_anonymous.remove(call.bearer()) > 0) {
        QJsonObject summary{{"fromUserId", call.userId}, {"taskLogs", 0}, {"usageMerged", false}};
        for (const Adopter& adopt : m_adopters)
            adopt(call.userId, userIdOf(grant.email), summary);
        answer["merged"] = summary;
    }
    return GatewayReply::json(answer);
}

GatewayReply StandInAccounts::refresh(const GatewayCall& call) {
    const auto session = std::ranges::find(m_sessions, call.json["refreshToken"].toString(), &Session::refreshToken);
    if (session == m_sessions.end())
        return GatewayReply::error(401, "invalid_grant", "invalid refresh token");
    return GatewayReply::json(issueTokens(*session));
}

GatewayReply StandInAccounts::listSessions(const GatewayCall& call) const {
    QJsonArray sessions;
    for (const Session& session : m_sessions) {
        if (userIdOf(session.email) != call.userId)
            continue;
        sessions.append(QJsonObject{{"id", session.id},
                                    {"platform", session.platform},
                                    {"deviceName", session.deviceName},
                                    {"lastUsedAt", Dates::isoText(session.lastUsedAt)},
                                    {"current", session.token == call.bearer()}});
    }
    return GatewayReply::json({{"sessions", sessions}});
}

GatewayReply StandInAccounts::removeSessions(const std::function<bool(const Session&)>& matches) {
    return m_sessions.removeIf(matches) > 0 ? GatewayReply::json({}) : GatewayReply{404, "no such session"};
}

} // namespace tolva::test
