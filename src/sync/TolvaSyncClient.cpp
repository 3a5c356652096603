#include "sync/TolvaSyncClient.h"

#include "core/Logger.h"

namespace tolva {
namespace {

const Logger logger{"TolvaSync"};

constexpr ErrorWording syncErrors{"Tolva sync error %1: %2", "sync response"};
constexpr int forbidden = 403;

SyncError syncError(const GatewayError& error) {
    if (error.kind == GatewayError::Kind::notSignedIn || error.isUnauthorized() || error.status == forbidden)
        return {"Sync is available once you sign in.", true, error.isUnauthorized()};
    return {error.description()};
}

template <class Response>
SyncResult<Response> decode(const QByteArray& body) {
    const auto json = parseJson(body);
    auto response = json ? Response::decode(*json) : json.error();
    if (!response)
        return syncError(syncErrors.decoding(response.error().message));
    return std::move(*response);
}

} // namespace

TolvaSyncClient::TolvaSyncClient(TolvaAuthStore& auth) : m_gateway(auth, syncErrors) {}

template <class Response>
Task<SyncResult<Response>> TolvaSyncClient::fetch(GatewayRequest request, std::stop_token stop) const {
    const auto body = co_await m_gateway.send(std::move(request), stop);
    if (!body)
        co_return syncError(body.error());
    co_return co_await inBackground([body = *body] { return decode<Response>(body); }, stop);
}

Task<SyncResult<TolvaSyncPullResponse>> TolvaSyncClient::pull(qint64 since, std::stop_token stop) {
    return fetch<TolvaSyncPullResponse>({.path = {"sync", "pull"}, .query = {{"since", QString::number(since)}}}, stop);
}

Task<SyncResult<TolvaSyncPushResponse>> TolvaSyncClient::push(QList<TolvaSyncItem> items, std::stop_token stop) {
    const auto encode = [items] { return GatewayBody::json(TolvaSyncPushRequest{items}.toJson()); };
    const GatewayBody body = co_await inBackground(encode, stop);
    logger.info(QString{"→ POST /tolva/sync/push items=%1"}.arg(items.size()));
    co_return co_await fetch<TolvaSyncPushResponse>({.method = "POST", .path = {"sync", "push"}, .body = body}, stop);
}

} // namespace tolva
