#include "app/SelectionTracking.h"

#include "core/PreferencesManager.h"
#include "platform/AccessibilityManager.h"
#include "selection/SelectionObserver.h"

namespace tolva {

SelectionTracking::SelectionTracking(SelectionObserver& observer, const AccessibilityManager& accessibility)
    : m_observer(observer) {
    const auto followTrigger = [&observer](QuickActionsTrigger trigger) {
        if (trigger == QuickActionsTrigger::automatic)
            observer.start();
        else
            observer.stop();
    };
    PreferencesManager::quickActionsTrigger.observe(this, followTrigger);

    connect(&accessibility, &AccessibilityManager::trustedChanged, this, [&observer, followTrigger](bool isTrusted) {
        if (isTrusted)
            followTrigger(PreferencesManager::quickActionsTrigger.get());
        else
            observer.stop();
    });
}

SelectionTracking::~SelectionTracking() {
    m_observer.stop();
}

} // namespace tolva
