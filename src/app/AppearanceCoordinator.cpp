#include "app/AppearanceCoordinator.h"

#include "core/PreferencesManager.h"
#include "platform/SystemAppearance.h"
#include "ui/Theme.h"

namespace tolva {
namespace {

void applyAppearance() {
    const AppAppearance chosen = PreferencesManager::overlayTheme.get();
    Theme::shared().apply(chosen == AppAppearance::automatic ? SystemAppearance::shared().isDark()
                                                             : chosen == AppAppearance::dark);
}

} // namespace

void AppearanceCoordinator::start() {
    const QObject* context = &m_following.emplace();
    QObject::connect(&SystemAppearance::shared(), &SystemAppearance::changed, context, applyAppearance);
    PreferencesManager::overlayTheme.observe(context, [](AppAppearance) { applyAppearance(); });
}

void AppearanceCoordinator::stop() {
    m_following.reset();
}

} // namespace tolva
