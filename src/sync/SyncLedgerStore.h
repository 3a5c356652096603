#pragma once

#include "core/JsonFile.h"
#include "core/Paths.h"
#include "sync/SyncLedger.h"

namespace tolva {

/// The files sync-ledger.json and, while versions are under way, sync-journal.json. It keeps no copy of either.
class SyncLedgerStore {
public:
    explicit SyncLedgerStore(const QString& directory = Paths::dataDirectory());

    /// A file that is missing, unreadable or of another version reads as empty, and stays as it is.
    Task<SyncLedger> load(std::stop_token stop) const;
    Task<SyncJournal> loadJournal(std::stop_token stop) const;

    /// A failure is logged too.
    Task<Result<>> save(SyncLedger ledger, std::stop_token stop);
    Task<> save(SyncJournal journal, std::stop_token stop);

    /// Deletes both files, and drops any write that is on its way.
    void reset();

    /// For a store that has lost its content: its items are no longer taken for agreed, so that they are pulled again
    /// and not pushed as deletions. It blocks, because the store may write a new file at any moment.
    Result<> forget(TolvaSyncCollection collection);

private:
    JsonFile m_ledger;
    JsonFile m_journal;
};

} // namespace tolva
