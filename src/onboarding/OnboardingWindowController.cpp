#include "onboarding/OnboardingWindowController.h"

#include "core/Setting.h"
#include "onboarding/OnboardingView.h"

namespace tolva {

namespace {

const Setting<bool> hasCompletedOnboarding{"hasCompletedOnboarding", false};

} // namespace

OnboardingWindowController::~OnboardingWindowController() {
    delete m_window;
}

bool OnboardingWindowController::needsOnboarding() const {
    return !hasCompletedOnboarding.get() || m_permissions.canGrantAccessibility();
}

void OnboardingWindowController::showOnboarding() {
    refreshAndPresent(m_tasks.restart());
}

Task<> OnboardingWindowController::refreshAndPresent(std::stop_token stop) {
    co_await m_permissions.refresh(stop);
    // One that was just closed is still waiting to be deleted.
    if (!m_window || m_window->isHidden()) {
        m_window = new OnboardingView{m_permissions};
        connect(m_window, &OnboardingView::finished, this, &OnboardingWindowController::recordCompletion);
    }
    m_window->present();
}

void OnboardingWindowController::recordCompletion() {
    if (!m_permissions.canGrantAccessibility())
        hasCompletedOnboarding.set(true);
}

} // namespace tolva
