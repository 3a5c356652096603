#include "prompts/TemplateResolver.h"

#include <QLocale>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace tolva {
namespace {

TEST(TemplateResolver, SubstitutesInOnePass) {
    const TemplateResolver::Context context{.selection = "see {{clipboard}}", .clipboard = "secret {selected_text}"};
    const std::pair<QString, QString> cases[] = {
        {"A: {{selection}} B: {selected_text}", "A: see {{clipboard}} B: see {{clipboard}}"},
        {"{{{clipboard}}}", "{secret {selected_text}}"},
        {"{{SELECTION}} {{ selection }} 🙂", "{{SELECTION}} {{ selection }} 🙂"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TemplateResolver::resolve(text, context), expected);
    EXPECT_EQ(TemplateResolver::resolve("Summarise: {{selection}}{{clipboard}}", {}), "Summarise: ");
}

TEST(TemplateResolver, WritesTheDateInTheUsersMediumStyle) {
    const auto restoreLocale = qScopeGuard([previous = QLocale()] { QLocale::setDefault(previous); });
    const std::pair<const char*, QString> cases[] = {
        {"en_US", "Dec 13, 2026"}, {"en_GB", "13 Dec 2026"}, {"tr_TR", "13 Ara 2026"}, {"ja_JP", "2026年12月13日"}};
    for (const auto& [locale, expected] : cases) {
        QLocale::setDefault(QLocale(locale));
        EXPECT_EQ(TemplateResolver::resolve("{{date}}", {.date = QDate(2026, 12, 13).startOfDay()}), expected);
    }
}

} // namespace
} // namespace tolva
