#include "gateway/TolvaGatewayEnvironment.h"

#include "core/HTTPClient.h"

namespace tolva {
namespace {

struct Hosts {
    const char* gateway;
    const char* panel;
    const char* share;
};

constexpr Hosts productionHosts{TOLVA_PRODUCTION_GATEWAY_URL, TOLVA_PRODUCTION_PANEL_URL, TOLVA_PRODUCTION_SHARE_URL};
constexpr Hosts sandboxHosts{TOLVA_SANDBOX_GATEWAY_URL, TOLVA_SANDBOX_PANEL_URL, TOLVA_SANDBOX_SHARE_URL};
constexpr Hosts localHosts{"http://127.0.0.1:14000", "http://127.0.0.1:8787", ""};

const Hosts& chosenHosts(const UserDefaults& defaults) {
    switch (gatewayEnvironment.get(defaults)) {
    case GatewayEnvironment::production: return productionHosts;
    case GatewayEnvironment::sandbox: return sandboxHosts;
    case GatewayEnvironment::local: break;
    }
    return localHosts;
}

QString customAddress(const Setting<QString>& setting, const UserDefaults& defaults) {
    const QString stored = setting.get(defaults).trimmed();
    return stored.isEmpty() ? qEnvironmentVariable(setting.key).trimmed() : stored;
}

/// In one spelling, so that a trailing slash does not make it another gateway.
std::optional<QUrl> usable(const QString& address) {
    QUrl url = QUrl{address, QUrl::StrictMode}.adjusted(QUrl::StripTrailingSlash);
    if (url.path() == "/")
        url.setPath({});
    return isWebURL(url) ? std::optional{url} : std::nullopt;
}

} // namespace

QUrl TolvaGatewayEnvironment::baseURL(const UserDefaults& defaults) {
    const QString custom = customAddress(customGatewayURL, defaults);
    return usable(custom.isEmpty() ? chosenHosts(defaults).gateway : custom).value_or(QUrl{localHosts.gateway});
}

QString TolvaGatewayEnvironment::shareHost(const UserDefaults& defaults) {
    const bool isCustom = !customAddress(customGatewayURL, defaults).isEmpty();
    return usable(isCustom ? "" : chosenHosts(defaults).share).value_or(baseURL(defaults)).host();
}

QUrl TolvaWebPanel::baseURL(const UserDefaults& defaults) {
    return usable(customAddress(customPanelURL, defaults))
        .value_or(usable(chosenHosts(defaults).panel).value_or(QUrl{localHosts.panel}));
}

} // namespace tolva
