#pragma once

#include "app/menubar/MenuBarState.h"
#include "core/Async.h"

#include <QSystemTrayIcon>

#include <optional>

namespace tolva {

/// Tolva's icon in the tray. It appears as soon as the desktop has a tray, and opens the menu on any click.
class StatusItem {
public:
    StatusItem(QMenu& menu, bool isVisible);

    void setState(StatusItemState state);
    void setVisible(bool isVisible);

private:
    Task<> install(QMenu* menu, std::stop_token stop);
    void update();

    StatusItemState m_state;
    bool m_isVisible;
    std::optional<QSystemTrayIcon> m_icon;
    TaskScope m_tasks;
};

} // namespace tolva
