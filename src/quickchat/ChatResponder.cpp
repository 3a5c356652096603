#include "quickchat/ChatResponder.h"

#include "core/Logger.h"
#include "quickchat/QuickChatService.h"

namespace tolva {
namespace {

const Logger logger{"QuickChatVM"};

constexpr auto flushInterval = 40ms;

} // namespace

ChatResponder::ChatResponder(AIClient& client, ConversationStore& store)
    : m_client(client), m_store(store), m_flush(flushInterval, [this] { flushAll(); }, flushInterval) {}

void ChatResponder::startStream(Conversation conversation, const QString& model) {
    const QUuid id = conversation.id;
    const QList<ChatMessage> history = conversation.messages;
    const ChatMessage message{.role = ChatMessage::Role::assistant};
    conversation.messages.append(message);

    m_answers.erase(id);
    Answer& answer = m_answers[id];
    answer.messageID = message.id;
    const std::stop_token token = answer.task.token();
    save(std::move(conversation));
    emit streamingChanged(id);
    stream(id, history, model, token);
}

Task<> ChatResponder::stream(QUuid conversationID, QList<ChatMessage> history, QString model, std::stop_token stop) {
    const auto turns = co_await inBackground(
        [history, storage = m_store.attachments()] { return QuickChatService::turns(history, storage); }, stop);
    const auto deltas = m_client.streamChat(turns, QuickChatService::systemPrompt(history), model);
    while (const auto delta = co_await deltas->next(stop)) {
        m_answers.at(conversationID).pendingDelta += *delta;
        m_flush.trigger();
    }

    if (!deltas->outcome())
        logger.error("Chat stream failed: " + deltas->outcome().error().description());
    const QUuid messageID = m_answers.at(conversationID).messageID;
    this->stop(conversationID);
    removeIfEmpty(conversationID, messageID);
    emit finished(conversationID, deltas->outcome());
}

void ChatResponder::stop(const QUuid& conversationID) {
    if (!isStreaming(conversationID))
        return;
    flushPendingDelta(conversationID);
    m_answers.erase(conversationID);
    emit streamingChanged(conversationID);
}

void ChatResponder::stopAll() {
    m_titles.cancel();
    for (const QUuid& id : streamingConversations())
        stop(id);
}

void ChatResponder::flushAll() {
    for (const QUuid& id : streamingConversations())
        if (!flushPendingDelta(id))
            stop(id);
}

/// False when the answer has been deleted meanwhile, which it must stay.
bool ChatResponder::flushPendingDelta(const QUuid& conversationID) {
    Answer& answer = m_answers.at(conversationID);
    const QString text = std::exchange(answer.pendingDelta, {});
    if (text.isEmpty())
        return true;
    auto conversation = m_store.conversation(conversationID);
    if (!conversation)
        return false;
    const auto message = std::ranges::find(conversation->messages, answer.messageID, &ChatMessage::id);
    if (message == conversation->messages.end())
        return false;
    message->content += text;
    save(std::move(*conversation));
    return true;
}

void ChatResponder::removeIfEmpty(const QUuid& conversationID, const QUuid& messageID) {
    const auto isEmptyAnswer = [&](const ChatMessage& message) {
        return message.id == messageID && message.content.isEmpty();
    };
    if (auto conversation = m_store.conversation(conversationID);
        conversation && conversation->messages.removeIf(isEmptyAnswer) > 0)
        save(std::move(*conversation));
}

void ChatResponder::save(Conversation conversation) {
    conversation.updatedAt = QDateTime::currentDateTimeUtc();
    m_store.upsert(std::move(conversation));
}

QList<QUuid> ChatResponder::streamingConversations() const {
    QList<QUuid> ids;
    for (const auto& [id, answer] : m_answers)
        ids.append(id);
    return ids;
}

void ChatResponder::generateTitle(const QUuid& conversationID, const QString& text, const QString& model) {
    fetchTitle(conversationID, text, model, m_titles.token());
}

Task<> ChatResponder::fetchTitle(QUuid conversationID, QString text, QString model, std::stop_token stop) {
    const auto title = co_await QuickChatService::title(m_client, text, model, stop);
    if (!title)
        co_return logger.debug("Title generation failed: " + title.error().description());
    if (auto conversation = m_store.conversation(conversationID); conversation && !title->isEmpty()) {
        conversation->title = *title;
        m_store.upsert(std::move(*conversation));
    }
}

} // namespace tolva
