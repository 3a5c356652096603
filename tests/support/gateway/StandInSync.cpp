#include "support/gateway/StandInSync.h"

#include "core/Dates.h"

namespace tolva::test {
namespace {

QString keyOf(const QJsonObject& item) {
    return item["collection"].toString() + '/' + item["itemId"].toString();
}

std::optional<QDateTime> stampOf(const QJsonObject& item) {
    return Dates::parseIso(item["clientUpdatedAt"].toString());
}

bool isItem(const QJsonValue& json) {
    return json["collection"].isString() && json["itemId"].isString() && stampOf(json.toObject());
}

} // namespace

QJsonObject SyncAccount::pull(qint64 since) const {
    QJsonArray page;
    auto next = m_itemsByRev.upperBound(since);
    qint64 rev = m_rev;
    for (; next != m_itemsByRev.end() && page.size() < pageSize; ++next) {
        page.append(*next);
        rev = next.key();
    }
    return {{"rev", rev}, {"items", page}, {"hasMore", next != m_itemsByRev.end()}};
}

QJsonObject SyncAccount::push(const QJsonArray& items) {
    QJsonArray applied, rejected;
    for (const auto& element : items) {
        const QJsonObject item = element.toObject();
        QJsonObject outcome{{"collection", item["collection"]}, {"itemId", item["itemId"]}};
        qint64& rev = m_revsByKey[keyOf(item)];
        if (const QJsonObject held = m_itemsByRev.value(rev); stampOf(item) <= stampOf(held)) {
            outcome["reason"] = "stale";
            outcome["server"] = held;
            rejected.append(outcome);
            continue;
        }
        m_itemsByRev.remove(std::exchange(rev, ++m_rev));
        m_itemsByRev.insert(rev, item);
        outcome["rev"] = rev;
        applied.append(outcome);
    }
    return {{"rev", m_rev}, {"applied", applied}, {"rejected", rejected}};
}

QMap<QString, QJsonObject> SyncAccount::items() const {
    QMap<QString, QJsonObject> byKey;
    for (const QJsonObject& item : m_itemsByRev)
        byKey.insert(keyOf(item), item);
    return byKey;
}

StandInSync::StandInSync(GatewayRouter& router) : m_router(router) {
    router.route("GET sync/pull", GatewayRouter::Access::account, [this](const GatewayCall& call) {
        bool isNumber = false;
        const qint64 since = call.query.queryItemValue("since").toLongLong(&isNumber);
        return isNumber ? GatewayReply::json(m_accounts[call.userId].pull(since))
                        : GatewayReply{400, "since is required"};
    });
    router.route("POST sync/push", GatewayRouter::Access::account, [this](const GatewayCall& call) {
        const QJsonArray items = call.json["items"].toArray();
        if (!call.json["origin"].isString() || !std::all_of(items.begin(), items.end(), isItem))
            return GatewayReply{400, "origin and whole items are required"};
        return GatewayReply::json(m_accounts[call.userId].push(items));
    });
}

QMap<QString, QJsonObject> StandInSync::items() const {
    const auto locked = m_router.lock();
    return m_accounts.isEmpty() ? QMap<QString, QJsonObject>{} : m_accounts.first().items();
}

void StandInSync::push(const QJsonArray& items) {
    const auto locked = m_router.lock();
    m_accounts.first().push(items);
}

void StandInSync::setPageSize(qsizetype pageSize) {
    const auto locked = m_router.lock();
    m_accounts.first().pageSize = pageSize;
}

} // namespace tolva::test
