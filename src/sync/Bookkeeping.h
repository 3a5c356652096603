#pragma once

// The rules by which a cycle compares the stores with the ledger. They touch no store, file or clock.

#include "sync/SyncLedger.h"
#include "sync/SyncProviding.h"

#include <QMap>

namespace tolva::Bookkeeping {

using Entries = SyncLedger::Entries;
using Snapshots = QMap<TolvaSyncCollection, SyncSnapshot>;
/// By ledger key. An item that is not local has none, which reads as the empty fingerprint of a deleted one.
using Fingerprints = QHash<QString, QString>;

/// An item together with what the ledger would say of it.
struct Version {
    explicit Version(TolvaSyncItem syncItem);

    TolvaSyncItem item;
    QString key;
    SyncLedger::Entry entry;
};
using Versions = QList<Version>;

/// Stands in the entry of an item that must be pushed whatever it holds by then.
inline constexpr QLatin1StringView unsettledFingerprint{"0000000000000000"};

/// `now`, unless that is not later than `last`: this device's clock may run behind another's.
QDateTime nextTimestamp(const std::optional<QDateTime>& last, const QDateTime& now);

Fingerprints fingerprints(const Snapshots& snapshots, const QStringList& keys);

/// The items that are not just the versions already agreed, as the echo of a push is.
Versions withoutEchoes(const QList<TolvaSyncItem>& items, const Entries& entries);

/// Whether the item was edited or deleted here since it was agreed. One that was never agreed gives way to the
/// account's.
bool isDirty(const QString& key, const Fingerprints& local, const Entries& entries);

/// Takes over the journal's received versions that did reach the stores, and drops the sent ones that are settled.
void recover(Entries& entries, SyncJournal& journal, const Fingerprints& local);

/// What has to go out, sorted by key. An item that was `sent` without an answer goes again, and if it is unchanged
/// under the same time stamp, so that it cannot overwrite what another device has made of it since. An edit is stamped
/// with the time in `editedAt` of its collection, where that is earlier than `now`; a deletion with `now`.
Versions pushItems(const Snapshots& snapshots, const Entries& entries, const Entries& sent, const QDateTime& now,
                   const QMap<TolvaSyncCollection, QDateTime>& editedAt = {});

} // namespace tolva::Bookkeeping
