#pragma once

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Motion.h"

#include <algorithm>

/// The fonts, colours and motion that every view draws from.
namespace tolva::DesignTokens {

/// Black at one opacity in the light appearance, white at another in the dark.
constexpr Color wash(qreal light, qreal dark) {
    return Color::dynamic(Color::black.opacity(light), Color::white.opacity(dark));
}

// Chat and overlay

inline constexpr Font captionFont = Font{11}.medium();
inline constexpr Font bodyFont{13};
inline constexpr Font messageFont{15};
inline constexpr Font titleFont{18};

inline constexpr Color ink = Color::dynamic(0x1A1A1C, 0xFFFFFF);
inline constexpr Color paper = Color::dynamic(0xFFFFFF, 0x000000);
inline constexpr Color secondaryBackground = Color::dynamic(0xF5F5F7, 0x14141F);
inline constexpr Color hudInk = Color::dynamic(0x1A1A1C, 0xFFFFFF);
inline constexpr Color hudInkMuted = hudInk.opacity(0.7);
inline constexpr Color hairline = wash(0.07, 0.09);
inline constexpr Color subtleFill = Color::primary.opacity(0.06);
inline constexpr Color controlFill = Color::primary.opacity(0.08);
inline constexpr Color controlFillHover = Color::primary.opacity(0.12);
inline constexpr Color rule = Color::primary.opacity(0.08);
inline constexpr Color softFill = Color::primary.opacity(0.1);
inline constexpr Color secondaryInk = Color::primary.opacity(0.6);
inline constexpr Color tertiaryInk = Color::primary.opacity(0.55);
inline constexpr Fill inkGradient{ink, ink.opacity(0.82), Fill::Direction::diagonal};

// Settings, onboarding and the toolbar

inline constexpr Font settingsTitleFont = Font{15}.semibold();
inline constexpr Font settingsBodyFont = Font{13}.medium();
inline constexpr Font settingsCaptionFont{12};

inline constexpr Color cardBackground = Color::dynamic(0xFFFFFF, 0x1F1F22);
inline constexpr Color border = wash(0.10, 0.07);
inline constexpr Color divider = wash(0.08, 0.06);
inline constexpr Color textPrimary = Color::dynamic(0x1A1A1C, 0xF2F2F5);
inline constexpr Color textSecondary = Color::dynamic(0x6E6E73, 0x9A9AA0);
inline constexpr Color textTertiary = Color::dynamic(0x9A9AA0, 0x6E6E73);
inline constexpr Color iconMuted = Color::dynamic(0x8E8E93, 0x3A3A3F);
inline constexpr Color selectionFill = wash(0.06, 0.08);
inline constexpr Color hoverFill = wash(0.03, 0.04);
inline constexpr Color chromeFill = wash(0.04, 0.05);
inline constexpr Color fieldFill = wash(0.05, 0.07);

// Shared

inline constexpr Color success = Color::rgb(0, 0.722F, 0.58F);
inline constexpr Color danger = Color::rgb(1, 0.42F, 0.42F);
inline constexpr Color warning = Color::rgb(0.996F, 0.792F, 0.341F);
inline constexpr Color accent = Color::rgb(0.29F, 0.565F, 0.886F);

inline constexpr Curve hoverAnimation = Curve::easeInOut(std::chrono::milliseconds{120});

/// The opaque ground of ordinary windows.
inline constexpr Color windowBackground = Color::dynamic(0xF4F4F6, 0x151517);
/// The ground of menus, tooltips, popovers and alerts, which always lie over other text.
inline constexpr Color popupBackground = Color::dynamic(0xF9F9FA, 0x1F1F22);
/// The ground of floating panels: that of popups, all but opaque.
inline constexpr Color panelBackground = popupBackground.opacity(0.99);
inline constexpr Color panelBorder = wash(0.13, 0.14);

constexpr Color overlayTint(qreal opacity) {
    return Color::dynamic(Color::white.opacity(std::min(opacity + 0.3, 0.9)), Color::black.opacity(opacity));
}

/// The settings window's ground is lit from above: a sheen at the top that turns into a shade at its foot.
inline constexpr Color settingsSheenTop = Color::dynamic(Color::white.opacity(0.2), Color::white.opacity(0.03));
inline constexpr Color settingsSheenBottom = Color::dynamic(Color::black.opacity(0.03), Color::black.opacity(0.05));

constexpr Color settingsTint(qreal opacity) {
    return Color::dynamic(Color::white.opacity(std::min(opacity + 0.24, 0.88)),
                          Color::black.opacity(std::min(opacity + 0.32, 0.9)));
}

} // namespace tolva::DesignTokens
