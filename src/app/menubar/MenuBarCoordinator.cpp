#include "app/menubar/MenuBarCoordinator.h"

#include "app/AppDependencies.h"

namespace tolva {

MenuBarCoordinator::MenuBarCoordinator(AppDependencies& deps) : m_deps(deps) {}

void MenuBarCoordinator::start() {
    m_controller.emplace([this] { return menuState(); });
    m_statusItem.emplace(m_controller->menu());
    connectMenu(&*m_controller);
    refresh();
}

void MenuBarCoordinator::followAccessibility() {
    m_followsAccessibility = true;
    connect(&m_deps.accessibility, &AccessibilityManager::trustedChanged, this, &MenuBarCoordinator::refresh);
    refresh();
}

void MenuBarCoordinator::connectMenu(const MenuBarController* menu) {
    connect(menu, &MenuBarController::openQuickChat, this, &MenuBarCoordinator::quickChatRequested);
    connect(menu, &MenuBarController::showOnboarding, this, &MenuBarCoordinator::onboardingRequested);
    connect(menu, &MenuBarController::quit, this, &MenuBarCoordinator::quitRequested);
}

void MenuBarCoordinator::refresh() {
    m_statusItem->setState(statusItemState());
    m_controller->scheduleRebuild();
}

MenuState MenuBarCoordinator::menuState() {
    MenuState state;
    return state;
}

StatusItemState MenuBarCoordinator::statusItemState() const {
    return {.isAccessibilityMissing = m_followsAccessibility && !m_deps.accessibility.isTrusted()};
}

} // namespace tolva
