#pragma once

#include "sync/SyncProviding.h"
#include "sync/providers/AttachmentTransfer.h"

namespace tolva {

/// The chat history's side of sync. The files of attachments travel beside the items, as assets.
class ConversationSyncProvider final : public SyncProviding {
public:
    /// Without an asset client no file is uploaded or downloaded.
    ConversationSyncProvider(ConversationStore& store, TolvaAssetClient* assets);

    TolvaSyncCollection collection() const override { return TolvaSyncCollection::conversations; }
    SyncSnapshot snapshot() const override;
    ItemIds apply(const QList<SyncChange>& changes) override;
    std::optional<QString> holderOf(const SyncChange& change) const override;
    Task<Result<>> flush(std::stop_token stop) override;
    bool didFallBack() const override;
    Task<> loaded(std::stop_token stop) const override;
    Task<> prepareForSync(std::stop_token stop) override;
    void cancelTransfers() override;

private:
    ConversationStore& m_store;
    std::optional<AttachmentTransfer> m_transfer;
};

} // namespace tolva
