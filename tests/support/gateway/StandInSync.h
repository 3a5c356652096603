#pragma once

#include "support/gateway/GatewayRouter.h"

#include <QHash>
#include <QJsonArray>

namespace tolva::test {

/// What the gateway keeps of one account's sync, and its answers.
class SyncAccount {
public:
    qsizetype pageSize = 1000;

    QJsonObject pull(qint64 since) const;
    QJsonObject push(const QJsonArray& items);

    /// The latest version of each item, tombstones too, by its collection, "/" and its id.
    QMap<QString, QJsonObject> items() const;

private:
    qint64 m_rev = 0;
    QMap<qint64, QJsonObject> m_itemsByRev;
    QHash<QString, qint64> m_revsByKey;
};

/// The stand-in gateway's sync routes.
class StandInSync {
public:
    explicit StandInSync(GatewayRouter& router);

    // These act on the account that has synced, for a test in which there is only one.

    QMap<QString, QJsonObject> items() const;
    /// As another device would.
    void push(const QJsonArray& items);
    void setPageSize(qsizetype pageSize);

private:
    GatewayRouter& m_router;
    QMap<QString, SyncAccount> m_accounts;
};

} // namespace tolva::test
