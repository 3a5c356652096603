#pragma once

#include "app/menubar/MenuBarController.h"
#include "app/menubar/StatusItem.h"
#include "core/Async.h"

#include <QObject>

#include <optional>

namespace tolva {

struct AppDependencies;

/// Keeps the tray icon and its menu in step with the services, and has the services carry out what is chosen. What
/// belongs to another coordinator it passes up as a signal.
class MenuBarCoordinator : public QObject {
    Q_OBJECT

public:
    explicit MenuBarCoordinator(AppDependencies& deps);

    void start();

    /// Shows a missing Accessibility permission from now on. Until its first reading it only looks missing.
    void followAccessibility();

signals:
    void quickChatRequested();
    void desktopIconsToggled();
    void onboardingRequested();
    void quitRequested();

private:
    void connectMenu(const MenuBarController* menu);
    void connectCaptures(const MenuBarController* menu);
    void connectRecording(const MenuBarController* menu);
    void connectAccount(const MenuBarController* menu);
    Task<> signIn(std::stop_token stop);
    void refresh();
    MenuState menuState();
    StatusItemState statusItemState() const;

    AppDependencies& m_deps;
    bool m_followsAccessibility = false;
    std::optional<MenuBarController> m_controller;
    std::optional<StatusItem> m_statusItem;
    TaskScope m_tasks;
};

} // namespace tolva
