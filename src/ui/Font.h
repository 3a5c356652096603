#pragma once

#include <QFont>

namespace tolva {

inline constexpr QLatin1String emojiFamily{"Noto Color Emoji"};

/// A font of the application's two families by its size in logical pixels: `Font{13}.medium()`.
struct Font {
    qreal size = 13;
    QFont::Weight weight = QFont::Normal;
    bool isMonospaced = false;
    qreal letterSpacing = 0;

    constexpr Font medium() const { return {size, QFont::Medium, isMonospaced, letterSpacing}; }
    constexpr Font semibold() const { return {size, QFont::DemiBold, isMonospaced, letterSpacing}; }
    constexpr Font bold() const { return {size, QFont::Bold, isMonospaced, letterSpacing}; }
    constexpr Font monospaced() const { return {size, weight, true, letterSpacing}; }
    constexpr Font tracking(qreal spacing) const { return {size, weight, isMonospaced, spacing}; }

    operator QFont() const;
};

} // namespace tolva
