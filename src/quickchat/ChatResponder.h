#pragma once

#include "ai/AIClient.h"
#include "chat/ConversationStore.h"
#include "core/Debounce.h"

#include <map>

namespace tolva {

/// Has the model answer and name saved conversations, and writes what it says into the store. It outlives the panel,
/// so an answer runs to its end whether or not anything shows it.
class ChatResponder : public QObject {
    Q_OBJECT

public:
    ChatResponder(AIClient& client, ConversationStore& store);

    bool isStreaming(const QUuid& conversationID) const { return m_answers.contains(conversationID); }

    /// Saves the conversation with an empty answer at its end, and streams into that.
    void startStream(Conversation conversation, const QString& model);

    /// Keeps what has arrived.
    void stop(const QUuid& conversationID);
    void stopAll();

    /// Names the conversation after `text`, without moving it in the history. A failure leaves its title alone.
    void generateTitle(const QUuid& conversationID, const QString& text, const QString& model);

signals:
    void streamingChanged(const QUuid& conversationID);
    /// An answer ended without being stopped. Follows its `streamingChanged`.
    void finished(const QUuid& conversationID, const tolva::Result<tolva::AnswerEnd>& outcome);

private:
    struct Answer {
        QUuid messageID;
        /// Has arrived since the last flush.
        QString pendingDelta;
        TaskScope task;
    };

    Task<> stream(QUuid conversationID, QList<ChatMessage> history, QString model, std::stop_token stop);
    Task<> fetchTitle(QUuid conversationID, QString text, QString model, std::stop_token stop);
    void flushAll();
    bool flushPendingDelta(const QUuid& conversationID);
    void removeIfEmpty(const QUuid& conversationID, const QUuid& messageID);
    void save(Conversation conversation);
    QList<QUuid> streamingConversations() const;

    AIClient& m_client;
    ConversationStore& m_store;
    /// Gathers what arrives within 40 ms into one write of the store.
    Debounce m_flush;
    std::map<QUuid, Answer> m_answers;
    TaskScope m_titles;
};

} // namespace tolva
