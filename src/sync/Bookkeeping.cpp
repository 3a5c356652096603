#include "sync/Bookkeeping.h"

namespace tolva::Bookkeeping {
namespace {

std::optional<SyncLedger::Entry> find(const Entries& entries, const QString& key) {
    const auto found = entries.find(key);
    return found == entries.end() ? std::nullopt : std::optional{*found};
}

/// The time stamp under which an item with this local fingerprint goes out, if it does.
std::optional<QDateTime> outgoingStamp(const QString& fingerprint, const std::optional<SyncLedger::Entry>& agreed,
                                       const std::optional<SyncLedger::Entry>& sent, const QDateTime& now) {
    if (sent)
        return sent->fingerprint == fingerprint ? sent->updatedAt : nextTimestamp(sent->updatedAt, now);
    if (!agreed)
        return now;
    return agreed->fingerprint == fingerprint ? std::nullopt : std::optional{nextTimestamp(agreed->updatedAt, now)};
}

} // namespace

Version::Version(TolvaSyncItem syncItem)
    : item(std::move(syncItem)), key(SyncLedger::key(item)), entry(SyncLedger::Entry::of(item)) {}

QDateTime nextTimestamp(const std::optional<QDateTime>& last, const QDateTime& now) {
    return last && *last >= now ? last->addMSecs(1) : now;
}

Fingerprints fingerprints(const Snapshots& snapshots, const QStringList& keys) {
    QMap<TolvaSyncCollection, ItemIds> wanted;
    for (const QString& key : keys) {
        if (const auto parts = SyncLedger::splitKey(key); parts && snapshots.contains(parts->first))
            wanted[parts->first].insert(parts->second);
    }
    Fingerprints local;
    for (const auto& [collection, ids] : wanted.asKeyValueRange()) {
        const auto visit = [&](const QString& itemId, const SyncPayload& payload) {
            if (ids.contains(itemId))
                local.insert(SyncLedger::key(collection, itemId), SyncLedger::fingerprint(payload));
        };
        snapshots[collection](visit, ids);
    }
    return local;
}

Versions withoutEchoes(const QList<TolvaSyncItem>& items, const Entries& entries) {
    Versions versions;
    for (const TolvaSyncItem& item : items) {
        if (Version version{item}; find(entries, version.key) != version.entry)
            versions.append(std::move(version));
    }
    return versions;
}

bool isDirty(const QString& key, const Fingerprints& local, const Entries& entries) {
    const auto agreed = find(entries, key);
    return agreed && !agreed->isDeleted() && agreed->fingerprint != local.value(key);
}

void recover(Entries& entries, SyncJournal& journal, const Fingerprints& local) {
    for (const auto& [key, received] : journal.received.asKeyValueRange()) {
        const auto agreed = find(entries, key);
        if (received.fingerprint == local.value(key) && (!agreed || agreed->updatedAt <= received.updatedAt))
            entries.insert(key, received);
    }
    journal.sent.removeIf([&](Entries::iterator sent) {
        const auto agreed = find(entries, sent.key());
        return agreed && agreed->updatedAt >= sent->updatedAt;
    });
}

Versions pushItems(const Snapshots& snapshots, const Entries& entries, const Entries& sent, const QDateTime& now,
                   const QMap<TolvaSyncCollection, QDateTime>& editedAt) {
    const auto stampOf = [&](TolvaSyncCollection collection) { return std::min(editedAt.value(collection, now), now); };
    QMap<QString, TolvaSyncItem> outgoing;
    QSet<QString> localKeys;
    for (const auto& [collection, snapshot] : snapshots.asKeyValueRange()) {
        const QDateTime editStamp = stampOf(collection);
        const auto visit = [&](const QString& itemId, const SyncPayload& payload) {
            const QString key = SyncLedger::key(collection, itemId);
            localKeys.insert(key);
            if (const auto stamp =
                    outgoingStamp(SyncLedger::fingerprint(payload), find(entries, key), find(sent, key), editStamp))
                outgoing.insert(key, {collection, itemId, payload, 1, *stamp});
            else
                outgoing.remove(key); // Of two items with one id, the later counts.
        };
        snapshot(visit, std::nullopt);
    }

    // A deletion goes out at the time of the push. Stamped with the time that it was made, it would lose item by item
    // to any later edit of another device, and a conversation would come back with only the edited items.
    for (const QString& key : entries.keys() + sent.keys()) {
        const auto parts = localKeys.contains(key) ? std::nullopt : SyncLedger::splitKey(key);
        if (const auto stamp = parts ? outgoingStamp({}, find(entries, key), find(sent, key), now) : std::nullopt)
            outgoing.insert(key, {parts->first, parts->second, std::nullopt, 1, *stamp, stamp});
    }

    Versions versions;
    for (const TolvaSyncItem& item : std::as_const(outgoing))
        versions.emplaceBack(item);
    return versions;
}

} // namespace tolva::Bookkeeping
