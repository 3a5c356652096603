#pragma once

#include "core/Async.h"
#include "core/Debounce.h"
#include "settings/history/HistorySearch.h"

namespace tolva {

class ConversationStore;
class DictationHistoryStore;

enum class HistorySource { chats, dictations };

/// What the History pane shows: one of the two histories, narrowed by a search, and an item selected in each.
class HistoryModel : public QObject {
    Q_OBJECT

public:
    HistoryModel(ConversationStore& store, DictationHistoryStore& dictations);

    HistorySource source() const { return m_source; }
    void setSource(HistorySource source);
    /// Whether the source has nothing at all, found or not.
    bool isSourceEmpty() const;

    /// The search runs once the typing pauses, and the results so far stay until it has ended.
    void setSearchText(const QString& text);
    QList<Conversation> chatResults() const;
    QList<DictationHistoryEntry> dictationResults() const;

    // A search that hides the selected item leaves it selected. When it is deleted, the newest takes its place.

    std::optional<Conversation> selectedConversation() const;
    std::optional<DictationHistoryEntry> selectedDictation() const;
    bool isSelected(const Conversation& conversation) const { return conversation.id == m_selectedID; }
    bool isSelected(const DictationHistoryEntry& entry) const { return entry.id == m_selectedDictationID; }
    void select(const Conversation& conversation);
    void select(const DictationHistoryEntry& entry);

    void remove(const Conversation& conversation);
    void remove(const DictationHistoryEntry& entry);

signals:
    void changed();

private:
    void storeChanged();
    void reconcileSelection();
    Task<> applyQuery(std::stop_token stop);

    ConversationStore& m_store;
    DictationHistoryStore& m_dictations;
    HistorySource m_source = HistorySource::chats;
    QUuid m_selectedID;
    QString m_selectedDictationID;
    QString m_query;
    /// Nothing while no search is in effect.
    std::optional<HistoryMatches> m_matches;
    Debounce m_typingPause;
    Debounce m_storePause;
    TaskScope m_search;
};

} // namespace tolva
