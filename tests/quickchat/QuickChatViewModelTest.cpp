#include "core/Files.h"
#include "support/ChatHistory.h"
#include "support/QuickChatRig.h"
#include "support/Wait.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tolva::test {
namespace {

using State = QuickChatViewModel::State;

class QuickChatViewModelTest : public testing::Test, public QuickChatRig {
protected:
    QStringList transcript() const {
        QStringList texts;
        for (const ChatMessage& message : model.activeConversation().messages)
            texts << message.content;
        return texts;
    }

    void waitForTranscript(const QStringList& expected) {
        requireThat("the transcript is " + expected.join('|'), [&] { return transcript() == expected; });
    }

    void applyPromptTo(const QString& text) {
        model.setInput(text + " /");
        SlashCommand command = model.palette().commands().first();
        command.prompt = {.name = "Zap", .systemPrompt = "Zap it.", .modelOverride = "claude-haiku-4-5"};
        model.palette().select(command);
    }
};

TEST_F(QuickChatViewModelTest, AFailedAnswerKeepsItsTextAndIsRetriedWithItsPromptAndModel) {
    const ScriptedAnswer answer = ScriptedAnswer::deltas({"Half", " and half"});
    server.answerChat(answer.droppedAt(answer.pieces[0].size()), "A title");
    applyPromptTo("one");
    waitForAnswer();
    EXPECT_EQ(transcript(), (QStringList{"one", "Half"}));
    EXPECT_TRUE(model.failure().value().canRetry);

    server.answerChat(answer, "A title");
    model.retry();
    EXPECT_FALSE(model.failure());
    waitForAnswer();
    EXPECT_EQ(transcript(), (QStringList{"one", "Half and half"}));
    EXPECT_EQ(server.chatRequests().last().model(), "claude-haiku-4-5");
    EXPECT_EQ(server.chatRequests().last().system(), "Zap it.");

    server.answerChat(ScriptedAnswer::failure(500, "api_error", "No"), "A title");
    ask("two");
    waitForAnswer();
    EXPECT_EQ(transcript(), (QStringList{"one", "Half and half", "two"}));
    EXPECT_EQ(server.chatRequests().last().model(), "claude-opus-4-8");
    EXPECT_TRUE(server.chatRequests().last().system().startsWith("You are Tolva Chat"));
}

// The model's own stop would come again; an answer that broke off may come whole.
TEST_F(QuickChatViewModelTest, AnAnswerThatBrokeOffCanBeRetriedAndOneThatTheModelCutShortCannot) {
    const ScriptedAnswer whole = ScriptedAnswer::deltas({"Half", " and half"});
    const std::tuple<ScriptedAnswer, QString, bool> cases[] = {
        {ScriptedAnswer::text("Half", "max_tokens"), "The answer was cut short.", false},
        {whole.cutAt(whole.pieces[0].size()), "Connection closed", true},
    };
    for (const auto& [answer, message, canRetry] : cases) {
        server.answerChat(answer, "A title");
        ask("one");
        waitForAnswer();
        ASSERT_TRUE(model.failure());
        EXPECT_EQ(model.failure()->message, message);
        EXPECT_EQ(model.failure()->canRetry, canRetry);
        EXPECT_EQ(transcript().last(), "Half");
    }
}

TEST_F(QuickChatViewModelTest, APromptChosenDuringAnAnswerDoesNotRewriteALaterMessage) {
    ask("one");
    applyPromptTo("two");
    EXPECT_EQ(model.input(), "two");
    waitForAnswer();

    model.send();
    EXPECT_EQ(model.activeConversation().messages.at(2).promptName, std::nullopt);
}

TEST_F(QuickChatViewModelTest, ASendWaitsForItsAttachmentsButNeverFollowsIntoAnotherConversation) {
    model.attachments().add({"dropped", "text/plain"});
    ask("abandoned");
    model.newChat();
    EXPECT_TRUE(store.conversations().isEmpty());

    model.attachments().add({"kept", "text/plain"});
    model.send();
    EXPECT_TRUE(store.conversations().isEmpty());
    waitForTranscript({"", "An answer."});
    const Conversation sent = model.activeConversation();
    EXPECT_EQ(sent.title, "Screenshot");
    ASSERT_EQ(sent.messages[0].attachments.size(), 1);
    EXPECT_EQ(store.attachments().data(sent.messages[0].attachments[0].id), "kept");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(QuickChatViewModelTest, AMessageThatWaitsForItsAttachmentsHasTheTextOfItsReturn) {
    model.attachments().add({"notes", "text/plain"});
    ask("the question");
    EXPECT_EQ(model.input(), "");
    model.setInput("the next one"); // Typed, or cleared with Escape, while it waits.
    model.send();                   // Nor does a second Return take its place.

    waitForTranscript({"the question", "An answer."});
    EXPECT_EQ(model.activeConversation().messages[0].attachments.size(), 1);
    EXPECT_EQ(model.input(), "the next one");
    EXPECT_EQ(server.chatRequests().size(), 1);
}

TEST_F(QuickChatViewModelTest, AnAttachmentThatCannotBeStoredShowsAnErrorWithoutRetry) {
    ASSERT_TRUE(Files::writeAtomically(folder.filePath("Attachments"), "in the way"));
    model.attachments().add({"text", "text/plain"});
    ASSERT_TRUE(waitUntil([&] { return model.failure().has_value(); }));
    EXPECT_FALSE(model.failure()->canRetry);
    EXPECT_EQ(model.state(), State::conversation);
}

TEST_F(QuickChatViewModelTest, SaysSoWhileChatsCannotBeSaved) {
    std::optional<QuickChatViewModel::Failure> shown;
    QObject::connect(&model, &QuickChatViewModel::failureChanged, [&] { shown = model.failure(); });
    const QString file = folder.filePath("conversations.json");
    ASSERT_TRUE(Files::makeDirectory(file)); // As a full disk, it lets nothing be written there.
    ask("one");
    waitForAnswer();
    ASSERT_TRUE(waitUntil([&] { return shown.has_value(); }));
    EXPECT_TRUE(shown->message.startsWith("Chats are not being saved. Couldn't save “conversations.json”"));
    EXPECT_FALSE(shown->canRetry);

    // A failed answer comes first, as it can be retried, and the reason for unsaved chats shows again after it.
    server.answerChat(ScriptedAnswer::failure(500, "api_error", "No"), "A title");
    ask("two");
    waitForAnswer();
    EXPECT_TRUE(model.failure()->canRetry);
    server.answerChat(ScriptedAnswer::text("An answer."), "A title");
    model.retry();
    waitForAnswer();
    EXPECT_TRUE(model.failure()->message.startsWith("Chats are not being saved."));

    ASSERT_TRUE(QDir{}.rmdir(file));
    ask("three");
    ASSERT_TRUE(waitUntil([&] { return !shown; }));
    EXPECT_FALSE(model.failure());
}

TEST_F(QuickChatViewModelTest, TheTitleReachesItsOwnConversationWithoutMovingIt) {
    server.answerChat(ScriptedAnswer::text("An answer."), QString{"word "}.repeated(100));
    ask("first");
    model.newChat();
    const Conversation before = store.conversations().first();

    ASSERT_TRUE(waitUntil([&] { return store.conversations().first().title != "first"; }));
    EXPECT_EQ(store.conversations().first().title, QString{"word "}.repeated(9) + "wor…");
    EXPECT_EQ(store.conversations().first().updatedAt, before.updatedAt);
    EXPECT_EQ(model.activeConversation().title, "");
}

TEST_F(QuickChatViewModelTest, AnAnswerDoesNotBringBackItsDeletedConversation) {
    server.answerChat(ScriptedAnswer::text("one two three").held(), "A title");
    ask("count");
    server.release();
    waitForTranscript({"count", "one "});

    store.remove(model.activeConversationID());
    server.release();
    waitForAnswer();
    EXPECT_TRUE(store.conversations().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return server.abandonedCount() == 1; }));
}

TEST_F(QuickChatViewModelTest, AForkHasMessagesOfItsOwnAndSharesTheAttachments) {
    Conversation source = chatHistory(1, 4).first();
    source.title.clear();
    source.messages[0].attachments = {{.mediaType = "image/png"}};
    store.upsert(source);
    model.select(source.id);
    model.fork(source.messages[1].id);

    const Conversation fork = model.activeConversation();
    EXPECT_EQ(fork.title, "New chat (fork)");
    EXPECT_EQ(transcript(), (QStringList{source.messages[0].content, source.messages[1].content}));
    EXPECT_NE(fork.messages[0].id, source.messages[0].id);
    EXPECT_EQ(fork.messages[0].attachments, source.messages[0].attachments);
    EXPECT_EQ(store.conversation(source.id), source);
}

TEST_F(QuickChatViewModelTest, ClosingTheHistoryShrinksThePanelOnlyWhenThereIsNothingToShow) {
    const auto stateAfterHistory = [this] {
        model.toggleHistory();
        EXPECT_EQ(model.state(), State::conversation);
        model.toggleHistory();
        return model.state();
    };
    EXPECT_EQ(stateAfterHistory(), State::minimal);

    model.attachments().add({"text", "text/plain"});
    await(model.attachments().preparation({}));
    EXPECT_EQ(stateAfterHistory(), State::conversation);
}

} // namespace
} // namespace tolva::test
