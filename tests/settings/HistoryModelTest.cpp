#include "settings/history/HistoryModel.h"

#include "chat/ConversationStore.h"
#include "dictation/DictationHistoryStore.h"
#include "settings/history/DictationText.h"
#include "support/ChatHistory.h"
#include "support/Require.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(HistoryModel, ASearchIgnoresAccentsFollowsTheStoresAndLeavesTheSelection) {
    const QTemporaryDir folder;
    ConversationStore store{folder.path()};
    DictationHistoryStore dictations;
    QList<Conversation> chats = chatHistory(4, 2);
    chats[1].title = "CAFÉ";
    chats[2].messages[1].content = "a cafe\u0301 au lait";
    store.replaceAll(chats);
    dictations.replaceAll({{"a", "tea", {}, chats[0].updatedAt}, {"b", "cafe", {}, chats[1].updatedAt}});
    HistoryModel model{store, dictations};

    model.setSearchText("  Café ");
    requireThat("two chats are found", [&] { return model.chatResults() == chats.mid(1, 2); });
    EXPECT_EQ(model.dictationResults(), dictations.entries().mid(1));
    EXPECT_EQ(model.selectedConversation(), chats[0]);

    chats[3].title = "Renamed to cafe, no newer than before";
    store.upsert(chats[3]);
    requireThat("the renamed one is found too", [&] { return model.chatResults() == chats.mid(1); });

    model.select(chats[2]);
    model.remove(chats[1]);
    EXPECT_EQ(model.chatResults(), chats.mid(2));
    EXPECT_EQ(model.selectedConversation(), chats[2]);
    model.remove(chats[2]);
    EXPECT_EQ(model.selectedConversation(), chats[0]);

    model.setSearchText(" ");
    EXPECT_EQ(model.chatResults(), store.conversations());
}

TEST(DictationText, CountsWordsAndExcerptsWhatFollowsTheFirstLine) {
    const std::tuple<QString, QString, QString> cases[] = {
        {"", "0 words", ""},
        {"one\n ", "1 word", "one\n "},
        {" two  words ", "2 words", " two  words "},
        {"Title\r\n\nthe\u00A0rest\n", "3 words", "the\u00A0rest"},
    };
    for (const auto& [text, words, excerpt] : cases) {
        EXPECT_EQ(wordCountText(text), words);
        EXPECT_EQ(bodyExcerpt(text), excerpt);
    }
}

} // namespace
} // namespace tolva::test
