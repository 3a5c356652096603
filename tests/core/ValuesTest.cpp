#include "core/Dates.h"
#include "core/PreferencesManager.h"
#include "core/Text.h"
#include "core/UUID.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(UUID, MatchesOtherImplementationsAndParsesOnlyTheStandardForm) {
    EXPECT_EQ(UUID::text(UUID::promptsNamespace()), "B24E1594-38F3-502A-9F51-33A698F488E2");
    const QString id = "6ba7b811-9dad-11d1-80b4-00c04fd430c8";
    EXPECT_EQ(UUID::parse(id), UUID::urlNamespace);
    for (const QString& wrong : QStringList{'{' + id + '}', id + "x", id.chopped(1), ""})
        EXPECT_FALSE(UUID::parse(wrong)) << qPrintable(wrong);
}

TEST(Dates, SurviveBothStoredFormsAndRefuseLooserOnes) {
    const auto date = Dates::parseIso("2001-01-01T01:00:01.25+01:00");
    ASSERT_TRUE(date);
    EXPECT_EQ(Dates::isoText(*date), "2001-01-01T00:00:01.250Z");
    EXPECT_EQ(Dates::referenceSeconds(*date), 1.25);
    EXPECT_EQ(Dates::fromReferenceSeconds(1.25), date);
    EXPECT_FALSE(Dates::fromReferenceSeconds(1e300));
    for (const char* wrong : {"2001-01-01", "2001-01-01T00:00:00", "2001-13-01T00:00:00Z", "2001-01-01 00:00:00Z"})
        EXPECT_FALSE(Dates::parseIso(wrong)) << wrong;
}

// A date that one form accepts must be writable in the other: a year of five digits could not be read again.
TEST(Dates, LieWithinTheYearsOfFourDigits) {
    for (const QString& text : {"0001-01-01T00:00:00.000Z", "9999-12-31T23:59:59.999Z"}) {
        const auto date = Dates::parseIso(text);
        ASSERT_TRUE(date) << qPrintable(text);
        EXPECT_EQ(Dates::isoText(*date), text);
        EXPECT_EQ(Dates::fromReferenceSeconds(Dates::referenceSeconds(*date)), date);
    }
    for (const char* beyond : {"9999-12-31T23:59:59.9999-23:59", "0001-01-01T00:00:00+23:59"})
        EXPECT_FALSE(Dates::parseIso(beyond)) << beyond;
    for (const double seconds : {9.9e11, -6.4e10})
        EXPECT_FALSE(Dates::fromReferenceSeconds(seconds)) << seconds;
}

TEST(Text, NeverCutsACharacterInTwo) {
    const QString family = "👨‍👩‍👧‍👦";
    const QString text = family.repeated(30) + "e\u0301";
    EXPECT_EQ(Text::count(text), 31);
    EXPECT_EQ(Text::count(text, 2), 2);
    for (int length = 0; length <= 30; ++length)
        EXPECT_EQ(Text::prefix(text, length), family.repeated(length));
    EXPECT_EQ(Text::suffix(text, 2), family + "e\u0301");
    EXPECT_EQ(Text::suffix(u"ab", 5), "ab");
}

TEST(PreferencesManager, ReadsAPointOfExactlyTwoFiniteNumbers) {
    const std::pair<const char*, std::optional<QPointF>> cases[] = {
        {"12.5,40", QPointF{12.5, 40}},
        {"a,1,2", QPointF{1, 2}},
        {",3,4,", QPointF{3, 4}},
        {"1,2,3", {}},
        {"7", {}},
        {"inf,2", {}},
    };
    for (const auto& [text, point] : cases)
        EXPECT_EQ(PreferencesManager::point(text), point) << text;
}

} // namespace
} // namespace tolva::test
