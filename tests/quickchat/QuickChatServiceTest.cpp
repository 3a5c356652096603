#include "quickchat/QuickChatService.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tolva::test {
namespace {

TEST(QuickChatService, SortsAttachmentsAndLeavesOutWhatTheAPIWouldRefuse) {
    const QTemporaryDir folder;
    const AttachmentStorage storage{folder.path()};
    const auto stored = [&](const QString& mediaType, const QByteArray& bytes) {
        const ChatAttachment attachment{.mediaType = mediaType};
        EXPECT_TRUE(storage.write(bytes, attachment.id));
        return attachment;
    };
    const ChatAttachment missing{.mediaType = "image/png"};

    const QList<ChatTurn> turns =
        QuickChatService::turns({{.content = "shown",
                                  .attachments = {missing, stored("image/gif", "GIF"), stored("image/png", ""),
                                                  stored("application/pdf", "%PDF"), stored("application/json", "é"),
                                                  stored("application/zip", "PK\xC3")},
                                  .apiContentOverride = "sent"},
                                 {.role = ChatMessage::Role::assistant},
                                 {.attachments = {missing}}},
                                storage);

    ASSERT_EQ(turns.size(), 1);
    EXPECT_EQ(turns[0].content, "sent");
    ASSERT_EQ(turns[0].images.size(), 1);
    EXPECT_EQ(turns[0].images[0].data, "GIF");
    EXPECT_EQ(turns[0].documents.size(), 1);
    ASSERT_EQ(turns[0].textFiles.size(), 1);
    EXPECT_EQ(turns[0].textFiles[0].name, "attachment.txt");
    EXPECT_EQ(turns[0].textFiles[0].content, "é");
}

TEST(QuickChatService, TellsTheModelWhichSystemItRunsOn) {
    const QString prompt = QuickChatService::systemPrompt({{.content = "Where are my settings?"}});
    EXPECT_TRUE(prompt.contains("Linux (" + QSysInfo::prettyProductName() + ")")) << prompt.toStdString();
    EXPECT_FALSE(prompt.contains("macOS"));
}

TEST(QuickChatService, MakesTitlesOneShortLine) {
    const QString word{47, 'a'};
    EXPECT_EQ(QuickChatService::cleanTitle(" \"“It's two\r\n\nlines”'\n"), "It's two lines");
    EXPECT_EQ(QuickChatService::cleanTitle(word + "👨‍👩‍👧"), word + "👨‍👩‍👧");
    EXPECT_EQ(QuickChatService::cleanTitle(word + " b"), word + "…");

    EXPECT_EQ(QuickChatService::provisionalTitle(""), "Screenshot");
    EXPECT_EQ(QuickChatService::provisionalTitle("a\n" + word), "a " + word.first(38) + "…");
}

} // namespace
} // namespace tolva::test
