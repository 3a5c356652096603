#pragma once

#include "core/Async.h"
#include "sync/SyncRecords.h"

#include <QSet>

namespace tolva {

/// One change from the server, as a provider receives it.
struct SyncChange {
    QString itemId;
    std::optional<SyncPayload> payload = {};
    bool deleted = false;
};

using ItemIds = QSet<QString>;
using ItemVisitor = std::function<void(const QString& itemId, const SyncPayload& payload)>;

/// A store's items at one moment. It costs nothing to take, and makes the payloads only when it is called, on any
/// thread. Given `wanted`, it may leave the other items out.
using SyncSnapshot = std::function<void(const ItemVisitor& visit, const std::optional<ItemIds>& wanted)>;

/// How sync reaches one store.
class SyncProviding : public QObject {
    Q_OBJECT

public:
    virtual TolvaSyncCollection collection() const = 0;

    /// Unchanged data must give the same payloads every time. An item that is absent counts as deleted.
    virtual SyncSnapshot snapshot() const = 0;

    /// Brings the store in line with the changes, in their order, skipping any that cannot be used. Gives the items
    /// that it took in only to lose them with another's deletion.
    virtual ItemIds apply(const QList<SyncChange>& changes) = 0;

    /// The item that holds this one and goes with it, as a conversation holds its messages. The id of the holder.
    virtual std::optional<QString> holderOf(const SyncChange&) const { return std::nullopt; }

    /// Succeeds once the store's present content is on disk.
    virtual Task<Result<>> flush(std::stop_token stop) = 0;

    /// Whether the store was missing or damaged at launch, so that what it lacks was lost, not deleted.
    virtual bool didFallBack() const = 0;

    /// Waits until the store can be asked without blocking.
    virtual Task<> loaded(std::stop_token) const { co_return; }

    /// The provider's own work at the start of every cycle.
    virtual Task<> prepareForSync(std::stop_token) { co_return; }

    /// Ends any work that goes on between cycles.
    virtual void cancelTransfers() {}

signals:
    /// The store may have changed, also by `apply`.
    void changed();
};

} // namespace tolva
