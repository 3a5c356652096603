#include "settings/history/HistorySearch.h"

#include "core/Text.h"

#include <QStringMatcher>

namespace tolva {

HistoryMatches searchHistory(const QList<Conversation>& conversations, const QList<DictationHistoryEntry>& dictations,
                             const QString& query, const std::stop_token& stop) {
    const QStringMatcher matcher{Text::withoutAccents(query), Qt::CaseInsensitive};
    const auto holdsQuery = [&](const QString& text) {
        return !stop.stop_requested() && matcher.indexIn(Text::withoutAccents(text)) >= 0;
    };

    HistoryMatches matches;
    for (const Conversation& chat : conversations) {
        if (holdsQuery(chat.title) || std::ranges::any_of(chat.messages, holdsQuery, &ChatMessage::content))
            matches.conversations.insert(chat.id);
    }
    for (const DictationHistoryEntry& entry : dictations) {
        if (holdsQuery(entry.text))
            matches.dictations.insert(entry.id);
    }
    return matches;
}

} // namespace tolva
