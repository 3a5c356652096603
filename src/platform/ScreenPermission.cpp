#include "platform/ScreenPermission.h"

#include "core/Logger.h"
#include "platform/x11/Connection.h"

#include <xcb/xcbext.h>

namespace tolva::ScreenPermission {
namespace {

const Logger logger{"ScreenPermission"};

} // namespace

bool isWaylandDesktop() {
    static xcb_extension_t xwayland{"XWAYLAND", 0};
    // Older versions of XWayland do not announce themselves.
    const auto* connection = x11::Connection::shared();
    return qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" || (connection && connection->extension(xwayland));
}

bool isGranted() {
    return x11::Connection::shared() && !isWaylandDesktop();
}

bool request() {
    if (isGranted())
        return true;
    logger.info("Requested screen recording → granted=false");
    return false;
}

} // namespace tolva::ScreenPermission
