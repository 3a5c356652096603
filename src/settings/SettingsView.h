#pragma once

#include "core/Debounce.h"
#include "settings/SettingsNavigation.h"
#include "settings/SettingsServices.h"
#include "ui/AppWindow.h"
#include "ui/SettingsRoute.h"

#include <optional>

namespace tolva {

/// The settings window: the sidebar, and the pane of the selected section, which is built each time it is shown.
class SettingsView : public AppWindow {
    Q_OBJECT

public:
    SettingsView(SettingsServices services, const std::optional<SettingsRoute>& route);
    ~SettingsView() override;

    void apply(const SettingsRoute& route);

    /// The object name of a pane's button that Return presses when no other control wants the key.
    static constexpr auto defaultButtonName = "defaultButton";

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPane();
    QWidget* makePane(SettingsSection section);
    /// Soon after each move and resize, so that the next window comes back where this one was even after a kill.
    void saveFrame();

    SettingsServices m_services;
    SettingsNavigation m_navigation;
    Surface* m_detail = nullptr;
    /// A drag moves the window dozens of times a second, and each store is a write of the defaults and a change that
    /// every follower of the defaults hears.
    Debounce m_frameSave;
};

} // namespace tolva
