#include "gateway/TolvaAuthStore.h"

#include "core/Logger.h"
#include "gateway/TolvaGatewayEnvironment.h"

namespace tolva {
namespace {

const Logger logger{"TolvaAuth"};

/// A token is renewed this long before it expires, so that it outlasts the request it is for.
constexpr auto renewalMargin = 60s;
/// Every other request waits behind these.
constexpr auto requestTimeout = 20s;

/// The gateway's name for the desktop application, on any system.
constexpr auto platformName = "macos";

/// The statuses and the error answer by which the gateway says that a refresh token is no good. Anything else may
/// pass: a proxy or firewall in front of the gateway answers 403 or 400 too, with a page of its own.
constexpr std::array refusals{400, 401, 403};
constexpr auto refusedGrant = "invalid_grant";

GatewayIdentity accountIdentity(const QUrl& gateway, const TolvaSessionResponse& session) {
    return {.host = gateway.toString(),
            .token = session.token,
            .userId = session.account.userId,
            .refreshToken = session.refreshToken,
            .expiry = QDateTime::currentDateTimeUtc().addSecs(session.expiresIn),
            .profile = session.account};
}

bool isAboutToExpire(const GatewayIdentity& identity) {
    return !identity.expiry.isValid() || QDateTime::currentDateTimeUtc() + renewalMargin >= identity.expiry;
}

GatewayRequest authRequest(const QString& endpoint, const QJsonObject& body) {
    return {
        .method = "POST", .path = {"auth", endpoint}, .body = GatewayBody::json(body), .totalTimeout = requestTimeout};
}

} // namespace

TolvaAuthStore::TolvaAuthStore(GatewayConnection connection, SecretStore& secrets)
    : m_connection(connection), m_identity(secrets) {}

Task<GatewayResult<Bearer>> TolvaAuthStore::token(std::stop_token stop) {
    throwIfCancelled(stop);
    if (!m_lookup || m_lookup->isResolved())
        m_lookup = m_operations.add<GatewayResult<Bearer>>(std::bind_front(&TolvaAuthStore::obtainToken, this));
    co_return co_await m_lookup->wait(stop);
}

void TolvaAuthStore::reportRejected(const QString& token) {
    if (token == m_identity.value().token)
        m_rejectedToken = token;
}

Task<TolvaIdentityState> TolvaAuthStore::currentProfile(std::stop_token stop) {
    const auto reload = std::bind_front(&StoredIdentity::reloadAccount, &m_identity);
    if (const auto loaded = co_await m_operations.add<Result<>>(reload).wait(stop); !loaded)
        logger.error("Could not read the account: " + loaded.error().description());
    co_return TolvaIdentityState{m_identity.value().profile};
}

Task<std::optional<QString>> TolvaAuthStore::currentUserId(std::stop_token stop) {
    const auto load = std::bind_front(&StoredIdentity::load, &m_identity);
    const auto loaded = co_await m_operations.add<Result<>>(load).wait(stop);
    const QString userId = m_identity.value().userId;
    co_return loaded && !userId.isEmpty() ? std::optional{userId} : std::nullopt;
}

Task<Result<std::optional<TolvaSessionResponse>>> TolvaAuthStore::signIn(TolvaSignInFlow& flow, QString deviceName,
                                                                         std::stop_token stop) {
    using Session = std::optional<TolvaSessionResponse>;
    // Without a gateway there is no point in sending the user to the browser.
    if (const auto bearer = co_await token(stop); !bearer)
        co_return Error{bearer.error().description()};

    const auto grant = co_await flow.authorize(TolvaWebPanel::baseURL(m_connection.defaults), deviceName, stop);
    if (!grant)
        co_return Error{grant.error()};
    if (!*grant)
        co_return Session{};

    const auto exchange = std::bind_front(&TolvaAuthStore::redeem, this, **grant, deviceName);
    const auto session = co_await m_operations.add<GatewayResult<TolvaSessionResponse>>(exchange).wait(stop);
    if (!session)
        co_return Error{session.error().description()};
    co_return Session{*session};
}

Task<> TolvaAuthStore::signOut(std::stop_token stop) {
    co_await m_operations.add(std::bind_front(&TolvaAuthStore::endSession, this)).wait(stop);
}

Task<GatewayResult<Bearer>> TolvaAuthStore::obtainToken(std::stop_token stop) {
    if (const auto loaded = co_await m_identity.load(stop); !loaded)
        co_return GatewayError{GatewayError::Kind::authentication, loaded.error().description()};

    const QUrl gateway = TolvaGatewayEnvironment::baseURL(m_connection.defaults);
    const GatewayIdentity& identity = m_identity.value();
    if (identity.host != gateway.toString())
        co_await replaceIdentity({}, stop);

    const bool needsToken = identity.token.isEmpty() || identity.token == m_rejectedToken;
    if (identity.isAccount() && (needsToken || isAboutToExpire(identity)))
        co_return co_await renew(gateway, stop);
    if (needsToken)
        co_return co_await registerAnonymously(gateway, stop);
    co_return Bearer{gateway, identity.token};
}

Task<GatewayResult<Bearer>> TolvaAuthStore::registerAnonymously(QUrl gateway, std::stop_token stop) {
    const auto issued = decodeAnswer<TolvaAnonymousIdentity>(
        co_await m_connection.send(authRequest("anonymous", {}), {gateway}, accountErrors, stop), accountErrors);
    if (!issued)
        co_return GatewayError{issued.error()};
    logger.info("Registered an anonymous identity");
    co_await replaceIdentity({.host = gateway.toString(), .token = issued->token, .userId = issued->userId}, stop);
    co_return Bearer{gateway, issued->token};
}

Task<GatewayResult<Bearer>> TolvaAuthStore::renew(QUrl gateway, std::stop_token stop) {
    const QString refreshToken = m_identity.value().refreshToken;
    const auto request = authRequest("refresh", {{"refreshToken", refreshToken}});
    const auto session = decodeAnswer<TolvaSessionResponse>(
        co_await m_connection.send(request, {gateway}, accountErrors, stop), accountErrors);
    if (session) {
        co_await replaceIdentity(accountIdentity(gateway, *session), stop);
        co_return Bearer{gateway, session->token};
    }

    GatewayError error = session.error();
    const bool isRefusal = std::ranges::count(refusals, error.status) > 0;
    if (!isRefusal || error.code != refusedGrant) {
        if (isRefusal)
            logger.error(QString{"Kept the session, as a refusal to renew it (%1) did not come from the gateway"}.arg(
                error.status));
        error.message.replace(refreshToken, "…");
        co_return error;
    }
    logger.error(QString{"The gateway refused to renew the session (%1)"}.arg(error.status));
    co_await replaceIdentity({}, stop);
    co_return GatewayError{GatewayError::Kind::notSignedIn, "Your session has ended. Please sign in again."};
}

Task<GatewayResult<TolvaSessionResponse>> TolvaAuthStore::redeem(SignInGrant grant, QString deviceName,
                                                                 std::stop_token stop) {
    const auto bearer = co_await obtainToken(stop);
    if (!bearer)
        co_return GatewayError{bearer.error()};
    const auto request = authRequest("token", {{"code", grant.code},
                                               {"codeVerifier", grant.codeVerifier},
                                               {"deviceName", deviceName},
                                               {"platform", platformName}});
    auto session = decodeAnswer<TolvaSessionResponse>(co_await m_connection.send(request, *bearer, accountErrors, stop),
                                                      accountErrors);
    if (session) {
        co_await replaceIdentity(accountIdentity(bearer->gateway, *session), stop);
        logger.info("Signed in");
    } else if (session.error().isUnauthorized()) {
        reportRejected(bearer->token);
    }
    co_return session;
}

Task<> TolvaAuthStore::endSession(std::stop_token stop) {
    const auto loaded = co_await m_identity.load(stop);
    if (!loaded || !m_identity.value().isAccount())
        co_return;

    // A failed renewal leaves the old token, which is then worth a try.
    if (isAboutToExpire(m_identity.value()))
        std::ignore = co_await renew(QUrl{m_identity.value().host}, stop);
    const GatewayIdentity ended = m_identity.value();
    co_await replaceIdentity({}, stop);
    logger.info("Signed out");
    if (!ended.isAccount())
        co_return;

    const Bearer bearer{QUrl{ended.host}, ended.token};
    if (const auto answer = co_await m_connection.send(authRequest("logout", {}), bearer, accountErrors, stop); !answer)
        logger.error("Logout failed: " + answer.error().description());
}

Task<> TolvaAuthStore::replaceIdentity(GatewayIdentity identity, std::stop_token stop) {
    const bool profileChanges = identity.profile != m_identity.value().profile;
    m_rejectedToken.clear();
    co_await m_identity.replace(identity, stop);
    if (profileChanges)
        emit identityChanged(identity.profile);
}

} // namespace tolva
