#include "app/LaunchArguments.h"

#include <QJsonArray>
#include <gmock/gmock.h>

namespace tolva::test {
namespace {

TEST(LaunchArguments, GivesEachOverrideTheTypeThatItsSettingReads) {
    const auto launch =
        LaunchArguments::parse({"-flag", "YES", "-off", "false", "-rate", "-30", "-theme", "dark",
                                "tolva://auth/callback?code=1", "-handle", "12,40", "-list", "[\"a\"]"});
    ASSERT_TRUE(launch);
    const QJsonObject expected{{"flag", true},    {"off", false},      {"rate", -30},
                               {"theme", "dark"}, {"handle", "12,40"}, {"list", QJsonArray{"a"}}};
    EXPECT_EQ(launch->overrides, expected);
    EXPECT_EQ(launch->urls, QList{QUrl{"tolva://auth/callback?code=1"}});
}

TEST(LaunchArguments, RefusesWhatItDoesNotKnow) {
    for (const char* argument : {"--verbose", "-key", "-", "file.txt", "https://example.com"}) {
        const auto launch = LaunchArguments::parse({argument});
        ASSERT_FALSE(launch) << argument;
        EXPECT_TRUE(launch.error().message.contains(argument));
    }
}

} // namespace
} // namespace tolva::test
