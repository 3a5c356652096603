#include "settings/history/HistorySearch.h"

#include <QStringMatcher>

namespace tolva {
namespace {

QString withoutAccents(const QString& text) {
    constexpr char16_t firstMark = 0x300;
    return text.normalized(QString::NormalizationForm_D).removeIf([](QChar character) {
        return character.unicode() >= firstMark && character.category() == QChar::Mark_NonSpacing;
    });
}

} // namespace

HistoryMatches searchHistory(const QList<Conversation>& conversations, const QList<DictationHistoryEntry>& dictations,
                             const QString& query, const std::stop_token& stop) {
    const QStringMatcher matcher{withoutAccents(query), Qt::CaseInsensitive};
    const auto holdsQuery = [&](const QString& text) {
        return !stop.stop_requested() && matcher.indexIn(withoutAccents(text)) >= 0;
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
