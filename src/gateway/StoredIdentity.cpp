#include "gateway/StoredIdentity.h"

#include "core/Dates.h"
#include "core/Logger.h"

namespace tolva {
namespace {

const Logger logger{"TolvaAuth"};

constexpr auto profileItem = "tolva_account_profile";
constexpr auto userIdItem = "tolva_gateway_user_id";
constexpr auto refreshTokenItem = "tolva_account_refresh_token";
constexpr auto tokenItem = "tolva_gateway_token";
constexpr auto expiryItem = "tolva_account_token_expiry";
constexpr auto hostItem = "tolva_gateway_host";

// Being cut off between two items must do no harm. A refresh token comes after its profile and an expiry after its
// token, and the host, without which nothing is used, is the last to come and the first to go.
constexpr std::array writeOrder{profileItem, userIdItem, refreshTokenItem, tokenItem, expiryItem, hostItem};
constexpr std::array removalOrder{hostItem, refreshTokenItem, tokenItem, expiryItem, userIdItem, profileItem};

using Items = QMap<QString, QByteArray>;

Items itemsOf(const GatewayIdentity& identity) {
    Items items{
        {profileItem, identity.profile ? jsonText(identity.profile->toJson()) : QByteArray{}},
        {userIdItem, identity.userId.toUtf8()},
        {refreshTokenItem, identity.refreshToken.toUtf8()},
        {tokenItem, identity.token.toUtf8()},
        {expiryItem, identity.expiry.isValid() ? Dates::isoText(identity.expiry).toUtf8() : QByteArray{}},
        {hostItem, identity.host.toUtf8()},
    };
    items.removeIf([](Items::iterator item) { return item->isEmpty(); });
    return items;
}

GatewayIdentity identityOf(const Items& items) {
    const auto text = [&items](const char* item) {
        return items[item].isValidUtf8() ? QString::fromUtf8(items[item]) : QString{};
    };
    GatewayIdentity identity{.host = text(hostItem),
                             .token = text(tokenItem),
                             .userId = text(userIdItem),
                             .refreshToken = text(refreshTokenItem),
                             .expiry = Dates::parseIso(text(expiryItem)).value_or(QDateTime{})};
    if (const auto profile = parseJson(items[profileItem]); profile && identity.isAccount())
        identity.profile = decodeJson<TolvaAccountProfile>(*profile);
    // An account's token without its refresh token must not pass for an anonymous one.
    return items.contains(expiryItem) && !identity.isAccount() ? GatewayIdentity{} : identity;
}

} // namespace

Task<Result<>> StoredIdentity::load(std::stop_token stop) {
    if (m_stored)
        co_return {};
    Items items;
    for (const char* name : writeOrder) {
        const auto item = co_await m_secrets.read(name, stop);
        if (!item)
            co_return Error{item.error()};
        if (*item)
            items.insert(name, **item);
    }
    m_value = identityOf(items);
    m_stored = items;
    co_return {};
}

Task<Result<>> StoredIdentity::reloadAccount(std::stop_token stop) {
    if (m_hasUnsavedChanges)
        co_return {};
    // Every launch comes here, and one item tells whether the others matter.
    const auto refreshToken = co_await m_secrets.read(refreshTokenItem, stop);
    if (!refreshToken)
        co_return Error{refreshToken.error()};
    if (refreshToken->value_or(QByteArray{}) == m_value.refreshToken.toUtf8())
        co_return {};
    m_stored.reset();
    co_return co_await load(stop);
}

Task<> StoredIdentity::replace(GatewayIdentity identity, std::stop_token stop) {
    m_value = identity;
    const auto saved = co_await save(itemsOf(identity), stop);
    m_hasUnsavedChanges = !saved;
    if (!saved)
        logger.error("Could not store the identity: " + saved.error().description());
}

Task<bool> StoredIdentity::isPersistent(std::stop_token stop) {
    const bool hasKeyring = co_await m_secrets.isPersistent(stop);
    co_return hasKeyring && !m_hasUnsavedChanges;
}

Task<Result<>> StoredIdentity::save(Items items, std::stop_token stop) {
    Items& stored = m_stored.value();
    // One gateway's token must never lie beside another's address.
    const bool hostChanges = stored.value(hostItem) != items.value(hostItem);
    for (const char* name : removalOrder) {
        if (!stored.contains(name) || (items.contains(name) && !hostChanges))
            continue;
        if (auto removed = co_await m_secrets.remove(name, stop); !removed)
            co_return removed;
        stored.remove(name);
    }
    for (const char* name : writeOrder) {
        if (items.value(name) == stored.value(name))
            continue;
        if (auto written = co_await m_secrets.write(items.value(name), name, stop); !written)
            co_return written;
        stored.insert(name, items.value(name));
    }
    co_return {};
}

} // namespace tolva
