#pragma once

#include "sync/SyncProviding.h"

namespace tolva {

class PromptStore;

/// The prompt library's side of sync: one item for each prompt, under its id. Hotkeys and the order stay here.
class PromptSyncProvider final : public SyncProviding {
public:
    explicit PromptSyncProvider(PromptStore& store);

    TolvaSyncCollection collection() const override { return TolvaSyncCollection::prompts; }
    SyncSnapshot snapshot() const override;
    ItemIds apply(const QList<SyncChange>& changes) override;
    Task<Result<>> flush(std::stop_token stop) override;
    bool didFallBack() const override;

private:
    PromptStore& m_store;
};

} // namespace tolva
