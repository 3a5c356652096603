#include "gateway/TolvaSharePreferencesClient.h"

namespace tolva {
namespace {

constexpr ErrorWording sharingErrors{"Tolva sharing error %1: %2", "sharing response"};
constexpr auto endpoint = "share-preferences";

} // namespace

TolvaSharePreferencesClient::TolvaSharePreferencesClient(TolvaAuthStore& auth) : m_gateway(auth, sharingErrors) {}

Task<GatewayResult<TolvaSharePreferences>> TolvaSharePreferencesClient::fetch(std::stop_token stop) const {
    return m_gateway.fetch<TolvaSharePreferences>({.path = {endpoint}}, stop);
}

Task<GatewayResult<TolvaSharePreferences>> TolvaSharePreferencesClient::update(TolvaSharePreferences prefs,
                                                                               std::stop_token stop) const {
    return m_gateway.fetch<TolvaSharePreferences>(
        {.method = "PATCH", .path = {endpoint}, .body = GatewayBody::json(prefs.toJson())}, stop);
}

} // namespace tolva
