#include "onboarding/AccessibilityPermissionCard.h"

#include "onboarding/DraggableAppIcon.h"
#include "onboarding/OnboardingControls.h"

#include <numbers>

namespace tolva {
namespace {

using namespace DesignTokens;

/// The draggable icon, moving up and down for as long as it is shown.
class BobbingIcon : public QWidget {
public:
    BobbingIcon() {
        setFixedSize(edge, edge + 2 * reach);
        m_icon->setParent(this);
    }

protected:
    void showEvent(QShowEvent*) override { m_cycle.repeat(Curve::linear(period)); }
    void hideEvent(QHideEvent*) override { m_cycle.set(0); }

private:
    static constexpr int edge = 56;
    static constexpr int reach = 4;
    static constexpr auto period = 1400ms;

    QWidget* m_icon = new DraggableAppIcon{edge};
    AnimatedValue m_cycle{
        0, [this](qreal cycle) { m_icon->move(0, reach + qRound(reach * std::cos(2 * std::numbers::pi * cycle))); }};
};

Surface* dragArea() {
    Surface* texts = vstack(4, {
                                   label("Restart the apps that are already open", Font{13}.semibold(), textPrimary),
                                   onboardingNote("They share their text only after a fresh launch. To keep Tolva at "
                                                  "hand, drag its icon onto your desktop or panel."),
                               });
    return hstack(12, {new BobbingIcon, texts});
}

} // namespace

AccessibilityPermissionCard::AccessibilityPermissionCard(PermissionsStatus& permissions)
    : PermissionRow("accessibility", "Accessibility",
                    "Read text you select in other apps and paste AI results back into them.", stateAnimation),
      m_permissions(permissions) {
    follow(&permissions, &PermissionsStatus::changed, this, [this] { refresh(); });
}

AccessibilityPermissionCard::State AccessibilityPermissionCard::currentState() const {
    if (m_permissions.accessibilityTrusted())
        return m_wasAsked ? State::justGranted : State::granted;
    if (m_permissions.canGrantAccessibility())
        return m_wasRefused ? State::refused : State::off;
    return State::unsupported;
}

void AccessibilityPermissionCard::refresh() {
    const State state = currentState();
    if (std::exchange(m_shownState, state) == state)
        return;
    setStatus(m_permissions.accessibilityTrusted() ? Status::granted : Status::pending);
    setActionArea(actionArea(state));
    border(state == State::justGranted ? textSecondary.opacity(0.5) : DesignTokens::border);
}

Surface* AccessibilityPermissionCard::actionArea(State state) {
    switch (state) {
    case State::unsupported:
        return vstack(0, {onboardingNote("This needs the desktop's accessibility service (AT-SPI) and the X server's "
                                         "XTEST extension, and one of them is missing here.")});
    case State::off: return grantArea("Switches accessibility on for the whole desktop. Running apps need a restart.");
    case State::refused: return grantArea("Accessibility could not be switched on. Try your desktop's own settings.");
    case State::justGranted: return dragArea();
    case State::granted: return nullptr;
    }
    Q_UNREACHABLE();
}

Surface* AccessibilityPermissionCard::grantArea(const QString& note) {
    const auto ask = [this] { grant(m_tasks.restart()); };
    return hstack(12,
                  {new OnboardingButton{"Grant Access", OnboardingButton::Tone::primary, ask}, onboardingNote(note)});
}

Task<> AccessibilityPermissionCard::grant(std::stop_token stop) {
    m_wasAsked = true;
    m_wasRefused = !co_await m_permissions.requestAccessibility(stop);
    refresh();
}

} // namespace tolva
