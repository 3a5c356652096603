#include "settings/history/HistoryModel.h"

#include "chat/ConversationStore.h"
#include "dictation/DictationHistoryStore.h"

namespace tolva {
namespace {

constexpr auto searchDelay = 140ms;
/// How often a search is repeated while an answer streams into the store.
constexpr auto longestStaleness = 2s;

template <class Item, class ID>
QList<Item> withIDs(const QList<Item>& items, const QSet<ID>& ids) {
    QList<Item> found;
    std::ranges::copy_if(items, std::back_inserter(found), [&](const Item& item) { return ids.contains(item.id); });
    return found;
}

} // namespace

HistoryModel::HistoryModel(ConversationStore& store, DictationHistoryStore& dictations)
    : m_store(store), m_dictations(dictations), m_typingPause(searchDelay, [this] { applyQuery(m_search.restart()); }),
      m_storePause(searchDelay, [this] { applyQuery(m_search.restart()); }, longestStaleness) {
    connect(&store, &ConversationStore::changed, this, &HistoryModel::storeChanged);
    connect(&dictations, &DictationHistoryStore::changed, this, &HistoryModel::storeChanged);
    reconcileSelection();
}

void HistoryModel::setSource(HistorySource source) {
    m_source = source;
    reconcileSelection();
    emit changed();
}

bool HistoryModel::isSourceEmpty() const {
    return m_source == HistorySource::chats ? m_store.conversations().isEmpty() : m_dictations.entries().isEmpty();
}

void HistoryModel::setSearchText(const QString& text) {
    m_query = text.trimmed();
    m_search.cancel();
    m_storePause.cancel();
    if (!m_query.isEmpty()) {
        m_typingPause.trigger();
        return;
    }
    m_typingPause.cancel();
    m_matches.reset();
    emit changed();
}

QList<Conversation> HistoryModel::chatResults() const {
    return m_matches ? withIDs(m_store.conversations(), m_matches->conversations) : m_store.conversations();
}

QList<DictationHistoryEntry> HistoryModel::dictationResults() const {
    return m_matches ? withIDs(m_dictations.entries(), m_matches->dictations) : m_dictations.entries();
}

std::optional<Conversation> HistoryModel::selectedConversation() const {
    return m_store.conversation(m_selectedID);
}

std::optional<DictationHistoryEntry> HistoryModel::selectedDictation() const {
    const auto found = std::ranges::find(m_dictations.entries(), m_selectedDictationID, &DictationHistoryEntry::id);
    return found == m_dictations.entries().end() ? std::nullopt : std::optional{*found};
}

void HistoryModel::select(const Conversation& conversation) {
    m_selectedID = conversation.id;
    emit changed();
}

void HistoryModel::select(const DictationHistoryEntry& entry) {
    m_selectedDictationID = entry.id;
    emit changed();
}

// The ids are copied, as the item may be the store's own.

void HistoryModel::remove(const Conversation& conversation) {
    m_store.remove(QUuid{conversation.id});
}

void HistoryModel::remove(const DictationHistoryEntry& entry) {
    m_dictations.remove(QString{entry.id});
}

void HistoryModel::storeChanged() {
    if (!m_query.isEmpty() && !m_typingPause.isPending())
        m_storePause.trigger();
    reconcileSelection();
    emit changed();
}

void HistoryModel::reconcileSelection() {
    if (isSourceEmpty())
        return;
    if (m_source == HistorySource::chats && !selectedConversation())
        m_selectedID = m_store.conversations().first().id;
    if (m_source == HistorySource::dictations && !selectedDictation())
        m_selectedDictationID = m_dictations.entries().first().id;
}

Task<> HistoryModel::applyQuery(std::stop_token stop) {
    auto search = [conversations = m_store.conversations(), dictations = m_dictations.entries(), query = m_query,
                   stop] { return searchHistory(conversations, dictations, query, stop); };
    m_matches = co_await inBackground(std::move(search), stop);
    emit changed();
}

} // namespace tolva
