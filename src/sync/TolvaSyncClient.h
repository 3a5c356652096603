#pragma once

#include "gateway/GatewayClient.h"
#include "sync/SyncTransport.h"

namespace tolva {

/// Pulls from and pushes to the gateway. Bodies are encoded and decoded off the main thread.
class TolvaSyncClient final : public SyncTransport {
public:
    explicit TolvaSyncClient(TolvaAuthStore& auth);

    Task<SyncResult<TolvaSyncPullResponse>> pull(qint64 since, std::stop_token stop) override;
    Task<SyncResult<TolvaSyncPushResponse>> push(QList<TolvaSyncItem> items, std::stop_token stop) override;

private:
    template <class Response>
    Task<SyncResult<Response>> fetch(GatewayRequest request, std::stop_token stop) const;

    GatewayClient m_gateway;
};

} // namespace tolva
