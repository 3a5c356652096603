#include "ui/Font.h"
#include "ui/Label.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace tolva {
namespace {

bool hasRoundedFamily() {
    return QFontDatabase::hasFamily("Quicksand");
}

qreal advance(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

TEST(Font, TheRoundedDesignHasAFaceForEachWeightAndTakesMissingCharactersFromTheSans) {
    if (!hasRoundedFamily())
        GTEST_SKIP() << "The rounded family is not installed.";
    const Font regular = Font{12}.rounded();
    for (const Font& font : {regular, regular.medium(), regular.semibold()})
        EXPECT_TRUE(QFontInfo(font).family().startsWith("Quicksand")) << QFontInfo(font).family().toStdString();
    // Some builds keep the medium weight apart from the others; asked for by weight alone, it would be regular.
    EXPECT_NE(advance(regular, "Shift Super"), advance(regular.medium(), "Shift Super"));
    EXPECT_NE(advance(regular.medium(), "Shift Super"), advance(regular.semibold(), "Shift Super"));
    for (const QString& arrow : {"←", "↑"})
        EXPECT_EQ(advance(regular.medium(), arrow), advance(Font{12}.medium(), arrow)) << arrow.toStdString();
}

TEST(Font, MonospacedDigitsKeepALabelAsWideWhateverTheDigits) {
    const Font timer = Font{13}.semibold().rounded();
    const auto width = [&](const QString& text, bool monospaced) {
        Label view(text, timer);
        if (monospaced)
            view.monospacedDigits();
        return view.sizeHint().width();
    };
    EXPECT_NE(width("1:11", false), width("4:04", false)) << "The fixture needs digits of unequal widths.";
    for (const QString& text : {"1:11", "4:04", "0:00", "7:38"})
        EXPECT_EQ(width(text, true), width("8:88", true)) << text.toStdString();
    EXPECT_GT(width("10:00", true), width("9:59", true));
}

} // namespace
} // namespace tolva
