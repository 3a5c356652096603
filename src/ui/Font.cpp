#include "ui/Font.h"

#include <QFontDatabase>
#include <QThreadPool>

namespace tolva {
namespace {

const QLatin1String sansFamily{"Inter"};
const QLatin1String monospacedFamily{"JetBrains Mono"};
const QLatin1String roundedFamily{"Quicksand"};

QStringList families(Font::Design design, QFont::Weight weight) {
    switch (design) {
    case Font::Design::monospaced: return {monospacedFamily};
    case Font::Design::rounded:
        // Some builds of the rounded family name their medium weight as a family of its own. Characters it lacks,
        // arrows among them, come from the ordinary sans, which also stands in for the whole family when it is
        // missing.
        if (weight == QFont::Medium)
            return {roundedFamily + QLatin1String(" Medium"), roundedFamily, sansFamily};
        return {roundedFamily, sansFamily};
    case Font::Design::standard: break;
    }
    return {sansFamily};
}

} // namespace

Font::operator QFont() const {
    // Left to the system's fallbacks, many emoji would come from a font without colour.
    QFont font(families(design, weight) << emojiFamily);
    font.setStyleHint(design == Design::monospaced ? QFont::Monospace : QFont::SansSerif, QFont::NoSubpixelAntialias);
    // Text sizes are whole pixels. Halves round down, as the families run wide.
    font.setPixelSize(qMax(1, qRound(size - 0.01)));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

void Font::loadFontListInBackground() {
    // Qt guards the font database with a lock, so a text that is laid out meanwhile merely waits for the rest.
    QThreadPool::globalInstance()->start([] { std::ignore = QFontDatabase::families(); });
}

} // namespace tolva
