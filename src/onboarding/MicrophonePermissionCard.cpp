#include "onboarding/MicrophonePermissionCard.h"

#include "onboarding/OnboardingControls.h"
#include "platform/Workspace.h"

namespace tolva {

MicrophonePermissionCard::MicrophonePermissionCard(PermissionsStatus& permissions)
    : PermissionRow("mic.fill", "Microphone",
                    "Record your voice for dictation. Audio is sent to Tolva for transcription and not stored.",
                    Curve::linear(0ms)),
      m_permissions(permissions) {
    follow(&permissions, &PermissionsStatus::changed, this, [this] { refresh(); });
}

void MicrophonePermissionCard::refresh() {
    const auto state = m_permissions.microphone();
    if (std::exchange(m_shownState, state) == state)
        return;
    switch (state) {
    case PermissionsStatus::Microphone::notDetermined:
        setStatus(Status::pending);
        setActionArea(buttons("Grant Access", false));
        break;
    case PermissionsStatus::Microphone::granted:
        setStatus(Status::granted);
        setActionArea(nullptr);
        break;
    case PermissionsStatus::Microphone::denied:
        setStatus(Status::denied);
        setActionArea(vstack(8, {onboardingNote("No microphone was found. Connect one to dictate."),
                                 buttons("Check Again", Workspace::hasSoundSettings())}));
        break;
    }
}

Surface* MicrophonePermissionCard::buttons(const QString& title, bool offersSoundSettings) {
    const auto recheck = [this] { m_permissions.scheduleRefresh(); };
    Surface* row = hstack(12, {new OnboardingButton{title, OnboardingButton::Tone::primary, recheck}});
    if (offersSoundSettings)
        row->add(
            linkButton("Open Sound Settings", Workspace::openSoundSettings)->foreground(DesignTokens::textPrimary));
    return row;
}

} // namespace tolva
