#include "sync/SyncedStores.h"

#include <QScopedValueRollback>

namespace tolva {

SyncedStores::SyncedStores(QList<SyncProviding*> providers) : m_providers(std::move(providers)) {
    std::ranges::sort(m_providers, {}, &SyncProviding::collection);
    for (const SyncProviding* provider : std::as_const(m_providers)) {
        connect(provider, &SyncProviding::changed, this, [this, collection = provider->collection()] {
            if (!m_isApplyingRemote)
                emit localChange(collection);
        });
    }
}

Bookkeeping::Snapshots SyncedStores::collectSnapshots() const {
    Bookkeeping::Snapshots snapshots;
    for (const SyncProviding* provider : m_providers)
        snapshots.insert(provider->collection(), provider->snapshot());
    return snapshots;
}

std::optional<QString> SyncedStores::holderKey(const TolvaSyncItem& item) const {
    for (const SyncProviding* provider : m_providers) {
        if (provider->collection() != item.collection)
            continue;
        const auto holder = provider->holderOf({item.itemId, item.payload, item.deletedAt.has_value()});
        return holder ? std::optional{SyncLedger::key(item.collection, *holder)} : std::nullopt;
    }
    return std::nullopt;
}

QSet<QString> SyncedStores::applyRemote(const QList<TolvaSyncItem>& items) {
    const QScopedValueRollback applying{m_isApplyingRemote, true};
    QSet<QString> sweptAway;
    for (SyncProviding* provider : std::as_const(m_providers)) {
        QList<SyncChange> changes;
        for (const TolvaSyncItem& item : items) {
            if (item.collection == provider->collection())
                changes.append({item.itemId, item.payload, item.deletedAt.has_value()});
        }
        if (changes.isEmpty())
            continue;
        for (const QString& itemId : provider->apply(changes))
            sweptAway.insert(SyncLedger::key(provider->collection(), itemId));
    }
    return sweptAway;
}

Task<Result<>> SyncedStores::flush(QStringList keys, std::stop_token stop) {
    for (SyncProviding* provider : std::as_const(m_providers)) {
        const QString prefix = SyncLedger::key(provider->collection(), {});
        if (std::ranges::none_of(keys, [&](const QString& key) { return key.startsWith(prefix); }))
            continue;
        if (auto flushed = co_await provider->flush(stop); !flushed)
            co_return flushed;
    }
    co_return {};
}

} // namespace tolva
