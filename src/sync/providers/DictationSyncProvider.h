#pragma once

#include "sync/SyncProviding.h"

namespace tolva {

class DictationHistoryStore;

/// The dictation history's side of sync: one item for each entry, under "dict:" and its id.
class DictationSyncProvider final : public SyncProviding {
public:
    explicit DictationSyncProvider(DictationHistoryStore& store);

    TolvaSyncCollection collection() const override { return TolvaSyncCollection::dictations; }
    SyncSnapshot snapshot() const override;
    ItemIds apply(const QList<SyncChange>& changes) override;
    Task<Result<>> flush(std::stop_token stop) override;
    bool didFallBack() const override;

private:
    DictationHistoryStore& m_store;
};

} // namespace tolva
