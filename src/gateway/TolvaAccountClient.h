#pragma once

#include "gateway/GatewayClient.h"

#include <QImage>

namespace tolva {

/// Asks the gateway about the signed-in account.
class TolvaAccountClient {
public:
    explicit TolvaAccountClient(TolvaAuthStore& auth) : m_gateway(auth, accountErrors) {}

    /// The most recently used first.
    Task<GatewayResult<QList<TolvaDeviceSession>>> sessions(std::stop_token stop) const;
    Task<GatewayResult<>> revokeSession(QString id, std::stop_token stop) const;

    /// Null when the address gives no picture.
    Task<QImage> avatar(QString address, std::stop_token stop) const;

private:
    GatewayClient m_gateway;
};

} // namespace tolva
