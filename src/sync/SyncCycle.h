#pragma once

#include "sync/SyncLedgerStore.h"
#include "sync/SyncTransport.h"
#include "sync/SyncedStores.h"

namespace tolva {

/// Gives the time with which outgoing items are stamped.
using SyncClock = std::function<QDateTime()>;

/// When each collection was last changed since its items last went out, where that was while a cycle could follow.
using UnsentEdits = QMap<TolvaSyncCollection, QDateTime>;

/// One attempt to bring the stores and the account into agreement: pull, apply, push. It may fail or be cut short at
/// any point without losing an edit; docs/sync.md tells how.
class SyncCycle {
public:
    /// Items go out stamped no later than their collection's time in `unsentEdits`, which the cycle clears once they
    /// have gone.
    SyncCycle(SyncTransport& client, SyncedStores& stores, SyncLedgerStore& files, SyncClock now,
              UnsentEdits& unsentEdits);

    /// Whether the account holds more changes than a cycle pulls, so that the next should follow at once.
    Task<SyncResult<bool>> run(QString userId, QString reason, std::stop_token stop);

private:
    Task<SyncResult<>> recover(std::stop_token stop);
    /// Whether it reached the account's latest revision.
    Task<SyncResult<bool>> pull(std::stop_token stop);
    /// The number of items that went out.
    Task<SyncResult<qsizetype>> push(std::stop_token stop);
    Task<SyncResult<>> pushChunk(Bookkeeping::Versions chunk, std::stop_token stop);
    Task<> receive(QList<TolvaSyncItem> items, std::stop_token stop);
    void applyBatch(const Bookkeeping::Versions& batch);
    Task<SyncResult<>> commit(std::stop_token stop);

    SyncTransport& m_client;
    SyncedStores& m_stores;
    SyncLedgerStore& m_files;
    SyncClock m_now;
    UnsentEdits& m_unsentEdits;
    SyncLedger m_ledger;
    SyncJournal m_journal;
};

} // namespace tolva
