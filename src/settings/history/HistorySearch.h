#pragma once

#include "chat/Conversation.h"
#include "dictation/DictationHistoryEntry.h"

#include <QSet>

#include <stop_token>

namespace tolva {

/// The ids of what a search found.
struct HistoryMatches {
    QSet<QUuid> conversations;
    QSet<QString> dictations;
};

/// Finds the query in titles, messages and transcripts, ignoring case and accents. It reads the whole history: call it
/// through `inBackground`. Once stopped, it gives up.
HistoryMatches searchHistory(const QList<Conversation>& conversations, const QList<DictationHistoryEntry>& dictations,
                             const QString& query, const std::stop_token& stop);

} // namespace tolva
