#pragma once

#include "core/Setting.h"

#include <QUrl>

namespace tolva {

/// Which of the build's sets of hosts is used.
enum class GatewayEnvironment { production, sandbox, local };

constexpr auto rawValues(GatewayEnvironment) {
    return std::array{"production", "sandbox", "local"};
}

inline const Setting<GatewayEnvironment> gatewayEnvironment{"gatewayEnvironment", GatewayEnvironment::production};
/// These two win over the chosen environment. Each may also be given as an environment variable of the same name.
inline const Setting<QString> customGatewayURL{"TOLVA_GATEWAY_BASE_URL"};
inline const Setting<QString> customPanelURL{"TOLVA_PANEL_BASE_URL"};

/// Where the gateway is, worked out at each call.
namespace TolvaGatewayEnvironment {

/// An unusable custom address, or an environment that the build has no host for, gives the local gateway.
QUrl baseURL(const UserDefaults& defaults = UserDefaults::standard());

/// The host that texts name as the home of share links.
QString shareHost(const UserDefaults& defaults = UserDefaults::standard());

} // namespace TolvaGatewayEnvironment

/// Where the gateway's pages for the browser are.
namespace TolvaWebPanel {

QUrl baseURL(const UserDefaults& defaults = UserDefaults::standard());

} // namespace TolvaWebPanel

} // namespace tolva
