#pragma once

#include "support/gateway/GatewayRouter.h"

#include <QDateTime>
#include <QUrl>

#include <chrono>

namespace tolva::test {

/// The stand-in gateway's identities and sessions, and the web panel's sign-in page.
class StandInAccounts {
public:
    /// Moves what one user owns to another, and counts it in the merge summary.
    using Adopter = std::function<void(const QString& from, const QString& to, QJsonObject& summary)>;

    /// Who signs in unless a test says otherwise. The account's label is the name before the "@", with a capital.
    static constexpr auto defaultEmail = "ada@example.com";

    explicit StandInAccounts(GatewayRouter& router);

    void addAdopter(Adopter adopter);

    /// What the user does on the page that Tolva opened. Each gives the address that the browser is then sent to.
    QUrl approve(const QUrl& page, const QString& email = defaultEmail);
    static QUrl decline(const QUrl& page);

    /// For the tokens issued from now on. An hour at first.
    void setTokenLifetime(std::chrono::seconds lifetime);
    /// Forgets every token, as if each device had been signed out from elsewhere.
    void revokeEverything();

    qsizetype sessionCount() const;
    /// Every token and code that it has issued.
    QStringList secrets() const;

private:
    struct Session {
        QString id;
        QString email;
        QString deviceName;
        QString platform;
        QString token = {};
        QString refreshToken = {};
        QDateTime expiry = {};
        QDateTime lastUsedAt = {};
    };

    struct Grant {
        QString challenge;
        QString email;
    };

    void authenticate(GatewayCall& call);
    QString newSecret();
    QUrl grant(const QUrlQuery& page, const QString& email);
    QJsonObject issueTokens(Session& session);

    GatewayReply signInPage(const GatewayCall& call);
    GatewayReply registerAnonymous();
    GatewayReply redeem(const GatewayCall& call);
    GatewayReply refresh(const GatewayCall& call);
    GatewayReply listSessions(const GatewayCall& call) const;
    GatewayReply removeSessions(const std::function<bool(const Session&)>& matches);

    GatewayRouter& m_router;
    QList<Adopter> m_adopters;
    /// User ids by token.
    QMap<QString, QString> m_anonymous;
    /// By code.
    QMap<QString, Grant> m_grants;
    QList<Session> m_sessions;
    QStringList m_secrets;
    std::chrono::seconds m_tokenLifetime{3600};
};

} // namespace tolva::test
