#pragma once

#include "sync/SyncProviding.h"

namespace tolva {

class UserDefaults;

/// The settings that follow the account: one item for each that has a stored value, under "mac." and its key.
class PreferenceSyncProvider final : public SyncProviding {
public:
    explicit PreferenceSyncProvider(UserDefaults& defaults);

    TolvaSyncCollection collection() const override { return TolvaSyncCollection::preferences; }
    SyncSnapshot snapshot() const override;
    ItemIds apply(const QList<SyncChange>& changes) override;
    Task<Result<>> flush(std::stop_token stop) override;
    bool didFallBack() const override;

private:
    UserDefaults& m_defaults;
};

} // namespace tolva
