#pragma once

#include "gateway/GatewayClient.h"
#include "gateway/TolvaSharePreferences.h"

namespace tolva {

/// Reads and writes the gateway's copy of the sharing preferences.
class TolvaSharePreferencesClient {
public:
    explicit TolvaSharePreferencesClient(TolvaAuthStore& auth);

    Task<GatewayResult<TolvaSharePreferences>> fetch(std::stop_token stop) const;
    /// Gives what the gateway made of them.
    Task<GatewayResult<TolvaSharePreferences>> update(TolvaSharePreferences prefs, std::stop_token stop) const;

private:
    GatewayClient m_gateway;
};

} // namespace tolva
