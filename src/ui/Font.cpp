#include "ui/Font.h"

namespace tolva {

Font::operator QFont() const {
    // Left to the system's fallbacks, many emoji would come from a font without colour.
    QFont font(QStringList{isMonospaced ? QStringLiteral("JetBrains Mono") : QStringLiteral("Inter"), emojiFamily});
    font.setStyleHint(isMonospaced ? QFont::Monospace : QFont::SansSerif, QFont::NoSubpixelAntialias);
    // Text sizes are whole pixels. Halves round down, as both families run wide.
    font.setPixelSize(qMax(1, qRound(size - 0.01)));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

} // namespace tolva
