#include "sync/providers/ConversationSyncProvider.h"

#include "chat/ConversationStore.h"
#include "core/UUID.h"
#include "sync/providers/ConversationItems.h"
#include "sync/providers/ConversationMerge.h"

namespace tolva {

ConversationSyncProvider::ConversationSyncProvider(ConversationStore& store, TolvaAssetClient* assets)
    : m_store(store) {
    if (assets)
        m_transfer.emplace(store, *assets);
    connect(&store, &ConversationStore::changed, this, &SyncProviding::changed);
}

SyncSnapshot ConversationSyncProvider::snapshot() const {
    return ConversationItems::snapshot(m_store.conversations());
}

ItemIds ConversationSyncProvider::apply(const QList<SyncChange>& changes) {
    ConversationMerge merge = mergeConversations(m_store.conversations(), changes);
    if (merge.isChanged)
        m_store.replaceAll(std::move(merge.conversations));
    if (m_transfer)
        m_transfer->scheduleDownloads(merge.touched);
    return merge.sweptAway;
}

std::optional<QString> ConversationSyncProvider::holderOf(const SyncChange& change) const {
    using namespace ConversationItems;
    const auto itemId = ItemId::parse(change.itemId);
    if (!itemId || itemId->kind != Kind::message || !change.payload)
        return std::nullopt;
    const auto conversationId = decodeJson<QUuid>(change.payload->value("conversationId"));
    return conversationId ? std::optional{ItemId{Kind::conversation, *conversationId}.text()} : std::nullopt;
}

Task<Result<>> ConversationSyncProvider::flush(std::stop_token stop) {
    return m_store.save(std::move(stop));
}

bool ConversationSyncProvider::didFallBack() const {
    return m_store.didFallBack();
}

Task<> ConversationSyncProvider::loaded(std::stop_token stop) const {
    return m_store.loaded(std::move(stop));
}

Task<> ConversationSyncProvider::prepareForSync(std::stop_token) {
    if (m_transfer) {
        m_transfer->scheduleDownloads(m_store.conversations());
        // A slow or failing upload must not hold up the changes of others.
        m_transfer->startUploads();
    }
    co_return;
}

void ConversationSyncProvider::cancelTransfers() {
    if (m_transfer)
        m_transfer->cancel();
}

} // namespace tolva
