#include "ai/APIKey.h"

#include "ai/AnthropicClient.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(APIKey, TheEnvironmentsKeyComesBeforeTheStoredOne) {
    ASSERT_TRUE(await(APIKey::store(" stored-key\n", {})));
    EXPECT_FALSE(await(APIKey::store("two\nlines", {})));
    EXPECT_EQ(*await(APIKey::current({})), "stored-key");

    qputenv("ANTHROPIC_API_KEY", "exported-key");
    EXPECT_EQ(*await(APIKey::current({})), "exported-key");
    qunsetenv("ANTHROPIC_API_KEY");

    ASSERT_TRUE(await(APIKey::store("", {})));
    EXPECT_EQ(*await(APIKey::current({})), "");
}

TEST(APIKey, WithoutOneARequestFails) {
    HTTPClient http;
    const auto stream = AnthropicClient{http}.streamChat({}, "", "some-model");
    EXPECT_EQ(await(stream->next({})), std::nullopt);
    EXPECT_EQ(stream->outcome().error().message, "Anthropic API key is not configured.");
}

TEST(APIKey, OnlyALongKeyShowsItsEnds) {
    const QString key = "0123456789abcdefghijklmnopqrstuv";
    EXPECT_EQ(APIKey::masked(key), "0123456789…stuv");
    EXPECT_EQ(APIKey::masked(key.left(31)), QString{"•"}.repeated(31));
}

} // namespace
} // namespace tolva::test
