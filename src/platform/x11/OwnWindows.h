#pragma once

#include "platform/x11/Connection.h"

namespace tolva::x11 {

/// Tells this application's windows from all others. Made on the main thread, and used on any.
class OwnWindows {
public:
    OwnWindows();

    /// The own window that a child of the root is, or that it frames. A panel that holds the tray icon is no frame.
    std::optional<xcb_window_t> find(Connection& connection, xcb_window_t topLevel) const;

private:
    /// The server gives each client its own range of identifiers.
    uint32_t m_idBase = 0;
    uint32_t m_idMask = 0;
};

} // namespace tolva::x11
