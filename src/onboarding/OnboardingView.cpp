#include "onboarding/OnboardingView.h"

#include "onboarding/AccessibilityPermissionCard.h"
#include "onboarding/MicrophonePermissionCard.h"
#include "onboarding/OnboardingControls.h"
#include "onboarding/ScreenRecordingPermissionCard.h"
#include "ui/Theme.h"

#include <QMouseEvent>
#include <QWindow>

namespace tolva {
namespace {

using namespace DesignTokens;

constexpr auto heading = "Welcome to Tolva";
constexpr QSize windowSize{520, 620};
constexpr auto pollInterval = 1s;

Surface* header() {
    Label* purpose = label("Grant these permissions once to use dictation, text actions, and screen recording anywhere "
                           "on your computer.",
                           bodyFont, textSecondary);
    return vstack(8, {label(heading, Font{22}.semibold(), textPrimary), purpose->wraps()->lineSpacing(2)->centered()})
        ->alignment(Qt::AlignHCenter)
        ->padding(24)
        ->fillWidth();
}

ScrollView* permissionList(PermissionsStatus& permissions) {
    const Views cards{new AccessibilityPermissionCard{permissions}, new MicrophonePermissionCard{permissions},
                      new ScreenRecordingPermissionCard{permissions}};
    return scrollView(vstack(12, cards)->padding(24));
}

} // namespace

OnboardingView::OnboardingView(PermissionsStatus& permissions) : AppWindow(heading, Axis::vertical) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Theme::force(this, true);
    setViews({header(), separator(), permissionList(permissions), separator(), footer(permissions)});
    center(windowSize);
    setFixedSize(size());

    m_pollTimer.setInterval(pollInterval);
    connect(&m_pollTimer, &QTimer::timeout, &permissions, &PermissionsStatus::scheduleRefresh);
}

Surface* OnboardingView::footer(const PermissionsStatus& permissions) {
    using enum OnboardingButton::Tone;
    Surface* ready = hstack(6, {icon("checkmark.circle.fill", 13), label("All set — you're ready to go.")});
    Label* hint = label("You can come back anytime from the tray menu.", Font{11}, textTertiary);
    auto* finish = new OnboardingButton{{}, secondary, [this] { close(); }};
    Surface* row = hstack(8, {ready->foreground(textSecondary), hint, spacer(), finish})->padding(24, 16);

    follow(&permissions, &PermissionsStatus::changed, row, [&permissions, ready, hint, finish] {
        const bool isReady = permissions.allGranted();
        ready->shown(isReady);
        hint->shown(!isReady);
        finish->tone(isReady ? primary : secondary)->title(isReady ? "Start Using Tolva" : "Skip for Now");
    });
    return row;
}

void OnboardingView::showEvent(QShowEvent*) {
    m_pollTimer.start();
}

void OnboardingView::hideEvent(QHideEvent*) {
    m_pollTimer.stop();
}

void OnboardingView::closeEvent(QCloseEvent*) {
    emit finished();
}

void OnboardingView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        windowHandle()->startSystemMove();
}

} // namespace tolva
