#include "ui/Font.h"

namespace tolva {

Font::operator QFont() const {
    QFont font(isMonospaced ? QStringLiteral("JetBrains Mono") : QStringLiteral("Inter"));
    font.setStyleHint(isMonospaced ? QFont::Monospace : QFont::SansSerif, QFont::NoSubpixelAntialias);
    // Text sizes are whole pixels. Halves round down, as both families run wide.
    font.setPixelSize(qMax(1, qRound(size - 0.01)));
    font.setWeight(weight);
    font.setItalic(isItalic);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

} // namespace tolva
