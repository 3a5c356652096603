#pragma once

#include "sync/Bookkeeping.h"

namespace tolva {

/// The providers taken together, addressed by ledger key. There is one for each collection.
class SyncedStores : public QObject {
    Q_OBJECT

public:
    explicit SyncedStores(QList<SyncProviding*> providers);

    const QList<SyncProviding*>& providers() const { return m_providers; }

    Bookkeeping::Snapshots collectSnapshots() const;

    /// The ledger key of the item that holds this one, if any.
    std::optional<QString> holderKey(const TolvaSyncItem& item) const;

    /// Hands each provider its items in one call. Gives the keys of those that were taken in, then lost with another.
    QSet<QString> applyRemote(const QList<TolvaSyncItem>& items);

    /// Succeeds once the stores that hold these keys are on disk.
    Task<Result<>> flush(QStringList keys, std::stop_token stop);

signals:
    /// The store of `collection` has changed other than by `applyRemote`.
    void localChange(TolvaSyncCollection collection);

private:
    QList<SyncProviding*> m_providers;
    bool m_isApplyingRemote = false;
};

} // namespace tolva
