#pragma once

#include <QFont>

namespace tolva {

inline constexpr QLatin1String emojiFamily{"Noto Color Emoji"};

/// A font of the application's families by its size in logical pixels: `Font{13}.medium()`. Its design picks the
/// family: the ordinary sans, the monospaced one, or a sans with rounded ends for small figures and keys.
struct Font {
    enum class Design { standard, monospaced, rounded };

    qreal size = 13;
    QFont::Weight weight = QFont::Normal;
    Design design = Design::standard;
    qreal letterSpacing = 0;

    constexpr Font medium() const { return {size, QFont::Medium, design, letterSpacing}; }
    constexpr Font semibold() const { return {size, QFont::DemiBold, design, letterSpacing}; }
    constexpr Font bold() const { return {size, QFont::Bold, design, letterSpacing}; }
    constexpr Font monospaced() const { return {size, weight, Design::monospaced, letterSpacing}; }
    /// Falls back to the ordinary sans where the rounded family is not installed.
    constexpr Font rounded() const { return {size, weight, Design::rounded, letterSpacing}; }
    constexpr Font tracking(qreal spacing) const { return {size, weight, design, spacing}; }

    operator QFont() const;

    /// Reads the list of the desktop's fonts on a worker. The first text would otherwise wait about 10 ms for it.
    static void loadFontListInBackground();
};

} // namespace tolva
