#include "platform/Language.h"

#include <gtest/gtest.h>

namespace tolva {
namespace {

TEST(Lowercasing, FollowsTheDominantLanguage) {
    const std::pair<QString, QString> cases[] = {
        {"Işıkları kapatıp İstanbul'a gidiyorum, yarın akşam görüşürüz.",
         "ışıkları kapatıp istanbul'a gidiyorum, yarın akşam görüşürüz."},
        {"I think It will rain In the evening.", "i think it will rain in the evening."},
        {"I", "i"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(lowercasedForDominantLanguage(text), expected);
}

} // namespace
} // namespace tolva
