#include "ui/SettingsSection.h"
#include "ui/TolvaIcon.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

using enum Glyph::Style;

TEST(Glyph, NamesResolveToAGlyphAndAStyle) {
    const struct {
        const char* name;
        std::optional<Glyph::Style> asked;
        const char* glyph;
        Glyph::Style style;
    } cases[] = {
        {"house", {}, "home-01", stroke},
        {"house.fill", {}, "home-01", solid},
        {"house.fill", stroke, "home-01", stroke},
        {"gearshape", {}, "settings-01", solid},
        {"vexel:settings-01", {}, "settings-01", stroke},
        {"vexel:ai-magic", solid, "ai-magic", solid},
    };
    for (const auto& [name, asked, glyph, style] : cases) {
        const auto resolved = Glyph::named(name, asked);
        ASSERT_TRUE(resolved) << name;
        EXPECT_EQ(resolved->name, glyph) << name;
        EXPECT_EQ(resolved->style, style) << name;
    }
    for (const char* unknown : {"House", "vexel:", "vexel:../glyphs", "gearshape*", ""})
        EXPECT_TRUE(TolvaIcon::menuImage(unknown).isNull()) << unknown;
}

TEST(Glyph, EveryIconDrawsSomethingInBothStyles) {
    QStringList names = Glyph::allNames();
    for (const SettingsSection section : allCases<SettingsSection>())
        names.append(sectionIcon(section));

    constexpr int side = 24;
    for (const QString& name : names) {
        for (const Glyph::Style style : {stroke, solid}) {
            const QImage image = TolvaIcon::menuImage(name, side, style).pixmap(side).toImage();
            int inked = 0;
            for (int i = 0; i < image.width() * image.height(); ++i)
                inked += qAlpha(image.pixel(i % image.width(), i / image.width())) > 100;
            EXPECT_GT(inked, 10) << qPrintable(name);
            EXPECT_LT(inked, side * side * 9 / 10) << qPrintable(name);
        }
    }
}

} // namespace
} // namespace tolva
