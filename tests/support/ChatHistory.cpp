#include "support/ChatHistory.h"

#include "core/Dates.h"
#include "core/UUID.h"

#include <QRandomGenerator>

namespace tolva::test {
namespace {

constexpr std::array words{"the",    "a",      "window", "reads", "every",  "answer", "before", "naïve",       "garden",
                           "writes", "quiet",  "list",   "of",    "and",    "river",  "server", "with",        "token",
                           "small",  "change", "keeps",  "in",    "letter", "plan",   "to",     "input/output"};

/// Draws everything from one seeded generator.
class Author {
public:
    Conversation conversation(int index, int messageCount) {
        const QDateTime start = QDateTime{{2025, 6, 1}, {12, 0, 0, 250}, Qt::UTC}.addSecs(-3600LL * index);
        Conversation result{.id = id(), .title = QString{"Conversation %1"}.arg(index), .createdAt = start};
        for (int turn = 0; turn < messageCount; ++turn) {
            const bool isQuestion = turn % 2 == 0;
            result.updatedAt = start.addSecs(turn);
            result.messages.append({.id = id(),
                                    .role = isQuestion ? ChatMessage::Role::user : ChatMessage::Role::assistant,
                                    .content = isQuestion ? phrase(15) + '?' : answer(),
                                    .createdAt = result.updatedAt});
        }
        return result;
    }

private:
    QUuid id() { return UUID::nameBased(UUID::urlNamespace, QString::number(m_random.generate64())); }

    QString phrase(int wordCount) {
        QStringList chosen;
        while (chosen.size() < wordCount)
            chosen.append(words[m_random.bounded(quint32{words.size()})]);
        return chosen.join(' ');
    }

    QString answer() {
        QString text = phrase(45) + ".\n\n";
        for (int item = 0; item < 3; ++item) {
            text += "- **" + phrase(2) + "**: ";
            text += phrase(10) + '\n';
        }
        return text + "\n```python\nprint(\"done\")\n```\n\n" + phrase(20) + '.';
    }

    QRandomGenerator m_random{1};
};

QJsonObject toJson(const ChatAttachment& attachment) {
    QJsonObject json{
        {"id", encodeJson(attachment.id)}, {"mediaType", attachment.mediaType}, {"byteCount", attachment.byteCount}};
    writeField(json, "fileName", attachment.fileName);
    writeField(json, "assetId", attachment.assetId);
    return json;
}

QJsonObject toJson(const ChatMessage& message) {
    QJsonArray attachments;
    for (const ChatAttachment& attachment : message.attachments)
        attachments.append(toJson(attachment));
    QJsonObject json{{"id", encodeJson(message.id)},
                     {"role", rawValue(message.role)},
                     {"content", message.content},
                     {"createdAt", encodeJson(message.createdAt)},
                     {"attachments", attachments}};
    writeField(json, "apiContentOverride", message.apiContentOverride);
    writeField(json, "promptName", message.promptName);
    writeField(json, "promptSystemPrompt", message.promptSystemPrompt);
    return json;
}

QJsonObject toJson(const Conversation& conversation) {
    QJsonArray messages;
    for (const ChatMessage& message : conversation.messages)
        messages.append(toJson(message));
    return {{"id", encodeJson(conversation.id)},
            {"title", conversation.title},
            {"messages", messages},
            {"createdAt", encodeJson(conversation.createdAt)},
            {"updatedAt", encodeJson(conversation.updatedAt)}};
}

} // namespace

QList<Conversation> chatHistory(int conversationCount, int messagesEach) {
    Author author;
    QList<Conversation> conversations;
    for (int index = 0; index < conversationCount; ++index)
        conversations.append(author.conversation(index, messagesEach));
    return conversations;
}

QByteArray conversationsFile(const QList<Conversation>& conversations) {
    QJsonArray list;
    for (const Conversation& conversation : conversations)
        list.append(toJson(conversation));
    return jsonText(QJsonObject{{"version", 2}, {"conversations", list}});
}

} // namespace tolva::test
