#include "quickchat/QuickChatPanel.h"
#include "quickchat/QuickChatPanelController.h"

#include "core/Files.h"
#include "markdown/MarkdownText.h"
#include "quickchat/QuickChatPlacement.h"
#include "quickchat/views/HistorySidebarView.h"
#include "support/ChatHistory.h"
#include "support/LoopbackServer.h"
#include "support/QuickChatRig.h"
#include "support/Wait.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <httplib.h>

namespace tolva::test {
namespace {

TEST(QuickChatPlacement, StaysOnItsDisplay) {
    using namespace QuickChatPlacement;
    using enum QuickChatPanelPosition;
    const QRect display{1920, 25, 1440, 876};
    EXPECT_EQ(anchoredFrame(60, bottomCenter, display), QRect(2300, 682, 680, 60));
    EXPECT_EQ(anchoredFrame(60, bottomRight, display).left(), 2656);

    EXPECT_EQ(grownUpwards({2300, 100, 680, 60}, 420, display), QRect(2300, 25, 680, 420));
    EXPECT_EQ(conversationFrame({2300, 100, 680, 132}, display), QRect(2280, 100, 720, 640));
    EXPECT_EQ(conversationFrame({1920, 682, 680, 60}, display), QRect(1920, 261, 720, 640));
    EXPECT_EQ(conversationFrame({172, 450, 680, 60}, {0, 0, 1024, 600}), QRect(152, 0, 720, 600));
}

class QuickChatPanelTest : public testing::Test, public QuickChatRig {
protected:
    QuickChatPanelTest() { panel.present(model); }

    MarkdownText* answerEndingIn(const QString& text) {
        MarkdownText* found = nullptr;
        requireThat("an answer ends in " + text, [&] {
            for (MarkdownText* answer : panel.findChildren<MarkdownText*>())
                if (answer->isVisible() && answer->source().endsWith(text))
                    found = answer;
            return found != nullptr;
        });
        return found;
    }

    QuickChatPanel panel;
};

TEST_F(QuickChatPanelTest, BuildsOnlyTheEndOfALongConversationAndKeepsTheSelectionInAGrowingAnswer) {
    const Conversation conversation = chatHistory(1, 500).first();
    store.upsert(conversation);
    model.select(conversation.id);
    answerEndingIn(conversation.messages.last().content);
    EXPECT_LT(panel.findChildren<MarkdownText*>().size(), 20);

    server.answerChat(ScriptedAnswer::deltas({"Some words", " and more."}).held(), {});
    ask("go on");
    server.release();
    answerEndingIn("Some words")->setSelection({5, 10});
    server.releaseAll();
    waitForAnswer();
    EXPECT_EQ(answerEndingIn("and more.")->selectedText(), "words");
}

/// Once all of it is laid out at the width it has.
bool isLaidOut(const MarkdownText& answer) {
    int width = -1;
    int height = -1;
    return waitUntil([&] {
        // The panel may still be taking its size.
        if (std::exchange(width, answer.width()) != answer.width()) {
            const MarkdownText whole{answer.source()};
            for (int more = 0; (more = whole.heightForWidth(width)) != height;)
                height = more;
        }
        return answer.height() == height;
    });
}

TEST_F(QuickChatPanelTest, AReaderInsideALongAnswerStaysThereWhenTheWidthChangesAndOneAtTheEndFollowsIt) {
    Conversation conversation = chatHistory(1, 2).first();
    // Long enough that each width takes several turns to lay out.
    const QString paragraph = QString{"Words that wrap over the lines of the panel. "}.repeated(20) + "\n\n";
    conversation.messages.last().content = paragraph.repeated(600) + "```sh\nls -l\n```";
    store.upsert(conversation);
    model.select(conversation.id);
    const MarkdownText* answer = answerEndingIn("```");
    const auto* transcript = panel.findChild<QAbstractScrollArea*>();
    while (transcript->accessibleName() != "Transcript")
        transcript = transcript->findChild<QAbstractScrollArea*>();
    QScrollBar* bar = transcript->verticalScrollBar();
    const auto topInSight = [&] { return answer->mapTo(transcript->viewport(), QPoint{}).y(); };
    ASSERT_TRUE(isLaidOut(*answer));
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(bar->maximum() / 2);
    const int top = topInSight();
    for (const int change : {-HistorySidebarView::standardWidth - 1, HistorySidebarView::standardWidth + 1}) {
        const int width = answer->width() + change;
        model.toggleHistory();
        ASSERT_TRUE(waitUntil([&] { return answer->width() == width; }));
        ASSERT_TRUE(isLaidOut(*answer));
        EXPECT_EQ(topInSight(), top) << bar->value() << " of " << bar->maximum();
    }

    server.answerChat(ScriptedAnswer::deltas({paragraph.repeated(10), paragraph.repeated(10), "The end."}), {});
    ask("go on");
    waitForAnswer();
    const MarkdownText* next = answerEndingIn("The end.");
    ASSERT_TRUE(isLaidOut(*next));
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(QuickChatPanelTest, TakesACopyOfAFileThatIsDroppedBesideTheEditor) {
    ASSERT_TRUE(Files::writeAtomically(folder.filePath("a.pdf"), "%PDF"));
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(folder.filePath("a.pdf"))});
    const QPointF point = panel.content()->geometry().topLeft() + QPoint{10, 30};

    QDragEnterEvent enter{point.toPoint(), Qt::CopyAction | Qt::MoveAction, &file, Qt::LeftButton, Qt::ShiftModifier};
    QCoreApplication::sendEvent(panel.windowHandle(), &enter);
    QDropEvent drop{point, Qt::CopyAction | Qt::MoveAction, &file, Qt::NoButton, Qt::ShiftModifier};
    QCoreApplication::sendEvent(panel.windowHandle(), &drop);

    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    ASSERT_TRUE(waitUntil([&] { return model.state() == QuickChatViewModel::State::conversation; }));
    EXPECT_EQ(model.attachments().pending().first().fileName, "a.pdf");
}

/// A dropped link whose file comes only once it is released.
class HeldLink {
public:
    HeldLink() {
        m_server.routes().Get("/notes.txt", [this](const httplib::Request&, httplib::Response& response) {
            m_isReleased.wait(false);
            response.set_content("notes", "text/plain");
        });
        m_server.start();
    }
    ~HeldLink() { release(); }

    QUrl url() const { return QUrl{m_server.baseURL() + "/notes.txt"}; }
    void release() {
        m_isReleased = true;
        m_isReleased.notify_all();
    }

private:
    std::atomic<bool> m_isReleased = false;
    LoopbackServer m_server;
};

TEST(QuickChatPanelController, AMessageThatWaitsForItsAttachmentsOutlivesReopeningThePanel) {
    QuickChatRig chat;
    HeldLink link;
    QuickChatPanelController controller{{chat.client, chat.http, chat.store, chat.prompts, chat.dictation, {}, {}}};
    controller.open(std::nullopt);
    auto* model = controller.findChild<QuickChatViewModel*>();
    model->attachments().import({.urls = {link.url()}});
    model->setInput("the question");
    model->send();
    controller.toggle(std::nullopt); // Escape
    controller.open(std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // What is deleted later goes now.
    link.release();

    requireThat("the question has its answer", [&] {
        return !chat.store.conversations().isEmpty() && chat.store.conversations()[0].messages.size() == 2 &&
               !chat.server.chatRequests().isEmpty() && !chat.responder.isStreaming(chat.store.conversations()[0].id);
    });
    const ChatMessage question = chat.store.conversations()[0].messages[0];
    EXPECT_EQ(question.content, "the question");
    ASSERT_EQ(question.attachments.size(), 1);
    EXPECT_EQ(chat.store.attachments().data(question.attachments[0].id), "notes");
    EXPECT_TRUE(waitUntil([&] { return controller.findChildren<QuickChatViewModel*>().size() == 1; }));
    controller.stop();
}

/// A chat continued with a message that waits for a link, and the panel closed and opened again meanwhile.
struct WaitingMessage {
    WaitingMessage() {
        chat.store.upsert(earlier);
        controller.open(std::nullopt);
        waiting = controller.findChild<QuickChatViewModel*>();
        waiting->select(earlier.id);
        waiting->attachments().import({.urls = {link.url()}});
        waiting->setInput("the question");
        waiting->send();
        controller.toggle(std::nullopt); // Escape
        controller.open(std::nullopt);
        for (QuickChatViewModel* model : controller.findChildren<QuickChatViewModel*>())
            if (model != waiting)
                shown = model;
    }
    ~WaitingMessage() { controller.stop(); }

    QStringList transcript() const {
        QStringList texts;
        for (const ChatMessage& message : chat.store.conversation(earlier.id).value_or(Conversation{}).messages)
            texts << message.content;
        return texts;
    }

    QuickChatRig chat;
    HeldLink link;
    QuickChatPanelController controller{{chat.client, chat.http, chat.store, chat.prompts, chat.dictation, {}, {}}};
    const Conversation earlier{
        .title = "Earlier",
        .messages = {{.content = "before"}, {.role = ChatMessage::Role::assistant, .content = "an earlier answer"}}};
    QPointer<QuickChatViewModel> waiting;
    QuickChatViewModel* shown = nullptr;
};

TEST(QuickChatPanelController, AWaitingMessageGoesIntoItsChatUnlessThatWasDeletedMeanwhile) {
    for (const bool isDeleted : {false, true}) {
        WaitingMessage chat;
        if (isDeleted)
            chat.chat.store.remove(chat.earlier.id); // From the history of the new showing.
        chat.link.release();
        if (isDeleted) {
            requireThat("the message has gone its way", [&] { return !chat.waiting; });
            EXPECT_FALSE(chat.chat.store.conversation(chat.earlier.id)) << "it stays deleted";
            EXPECT_TRUE(chat.chat.server.requests().isEmpty());
            EXPECT_TRUE(QDir{chat.chat.folder.filePath("Attachments")}.isEmpty()) << "nor is its file kept";
        } else {
            requireThat("the message has its answer", [&] {
                return chat.transcript() == QStringList{"before", "an earlier answer", "the question", "An answer."};
            });
            EXPECT_EQ(chat.chat.store.conversation(chat.earlier.id)->messages[2].attachments.size(), 1);
        }
    }
}

TEST(QuickChatPanelController, AWaitingMessageGoesAfterAnAnswerThatAnotherShowingAskedForInItsChat) {
    WaitingMessage chat;
    chat.chat.server.answerChat(ScriptedAnswer::text("A held answer.").held(), {});
    chat.shown->select(chat.earlier.id);
    chat.shown->setInput("another question");
    chat.shown->send();
    ASSERT_TRUE(chat.shown->isStreaming());
    requireThat("the answer is held", [&] { return chat.chat.server.chatRequests().size() == 1; });
    chat.link.release();
    requireThat("the link has arrived", [&] { return !chat.waiting || chat.waiting->attachments().preparing() == 0; });

    chat.chat.server.answerChat(ScriptedAnswer::text("An answer."), {});
    chat.chat.server.releaseAll();
    requireThat("both questions have their answers", [&] {
        return chat.transcript() == QStringList{"before",         "an earlier answer", "another question",
                                                "A held answer.", "the question",      "An answer."};
    });
    EXPECT_EQ(chat.chat.store.conversation(chat.earlier.id)->messages[4].attachments.size(), 1);
}

} // namespace
} // namespace tolva::test
