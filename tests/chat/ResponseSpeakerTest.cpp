#include "chat/ResponseSpeaker.h"

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(ResponseSpeakerTest, LeavesTheMarkupUnspoken) {
    const std::pair<const char*, const char*> cases[]{
        {" \n", ""},
        {"```c\n**x**\n```", "code block"},
        {"**bold** `code` *a* __b__ _c_ ~~d~~", "bold code a b c d"},
        {"![alt](a.png)[text](https://example.com)", "text"},
        {"# Title\ntext\n## Next\n- one\n2. two", "Title\ntext\nNext\none\ntwo"},
    };
    for (const auto& [markdown, spoken] : cases)
        EXPECT_EQ(spokenText(markdown), spoken);
}

} // namespace
} // namespace tolva::test
