#include "chat/ConversationSearch.h"

#include <QStringMatcher>

namespace tolva {

QList<Conversation> searchConversations(const QList<Conversation>& conversations, const QString& query) {
    const QStringMatcher matcher{query.trimmed(), Qt::CaseInsensitive};
    if (matcher.pattern().isEmpty())
        return conversations;

    const auto matches = [&](const QString& text) { return matcher.indexIn(text) >= 0; };
    QList<Conversation> found;
    for (const Conversation& conversation : conversations)
        if (matches(conversation.title) || std::ranges::any_of(conversation.messages, matches, &ChatMessage::content))
            found.append(conversation);
    return found;
}

} // namespace tolva
