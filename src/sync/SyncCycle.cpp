#include "sync/SyncCycle.h"

#include "core/AppInfo.h"
#include "core/Logger.h"

#include <QScopeGuard>

namespace tolva {
namespace {

using namespace Bookkeeping;

const Logger logger{"TolvaSyncEngine"};

constexpr int pullPageLimit = 20;
constexpr qsizetype pushChunkSize = 200;
/// So many items are applied in one turn of the event loop.
constexpr qsizetype applyBatchSize = 500;

QStringList keysOf(const Versions& versions) {
    QStringList keys;
    for (const Version& version : versions)
        keys.append(version.key);
    return keys;
}

} // namespace

SyncCycle::SyncCycle(SyncTransport& client, SyncedStores& stores, SyncLedgerStore& files, SyncClock now,
                     UnsentEdits& unsentEdits)
    : m_client(client), m_stores(stores), m_files(files), m_now(std::move(now)), m_unsentEdits(unsentEdits) {}

Task<SyncResult<bool>> SyncCycle::run(QString userId, QString reason, std::stop_token stop) {
    m_ledger = co_await m_files.load(stop);
    m_journal = co_await m_files.loadJournal(stop);
    const bool isFirst = m_ledger.accountUserId != userId;
    if (isFirst)
        m_ledger = {.accountUserId = userId};
    if (m_journal.accountUserId != userId)
        m_journal = {.accountUserId = userId};
    const auto skippedBefore = m_ledger.skipped;
    if (skippedBefore && skippedBefore->appVersion != AppInfo::version()) {
        logger.info(QString{"Pulling again from rev %1 what version %2 could not read"}
                        .arg(skippedBefore->rev)
                        .arg(skippedBefore->appVersion));
        m_ledger.rev = std::min(m_ledger.rev, skippedBefore->rev);
        m_ledger.skipped.reset();
    }
    logger.info(QString{"Sync cycle (%1) from rev %2"}.arg(reason).arg(m_ledger.rev));

    if (auto recovered = co_await recover(stop); !recovered)
        co_return SyncError{recovered.error()};
    for (SyncProviding* provider : m_stores.providers())
        co_await provider->prepareForSync(stop);

    const qint64 startRev = m_ledger.rev;
    const auto isCaughtUp = co_await pull(stop);
    if (!isCaughtUp)
        co_return SyncError{isCaughtUp.error()};
    if (isFirst || m_ledger.rev != startRev || m_ledger.skipped != skippedBefore || !m_journal.received.isEmpty()) {
        if (auto committed = co_await commit(stop); !committed)
            co_return SyncError{committed.error()};
    }

    // A local item that looks new may be one whose later version is on a page still to come.
    const SyncResult<qsizetype> pushed = *isCaughtUp ? co_await push(stop) : qsizetype{0};
    if (!pushed)
        co_return SyncError{pushed.error()};
    logger.info(QString{"Sync done: pushed %1, now at rev %2"}.arg(*pushed).arg(m_ledger.rev));
    // A server that says there is more but gives nothing is left to the next poll.
    co_return !*isCaughtUp && m_ledger.rev > startRev;
}

Task<SyncResult<>> SyncCycle::recover(std::stop_token stop) {
    if (m_journal.isEmpty())
        co_return {};
    const auto look = [snapshots = m_stores.collectSnapshots(), keys = m_journal.received.keys()] {
        return fingerprints(snapshots, keys);
    };
    const Fingerprints local = co_await inBackground(look, stop);
    Bookkeeping::recover(m_ledger.entries, m_journal, local);
    co_return m_journal.received.isEmpty() ? SyncResult<>{} : co_await commit(stop);
}

Task<SyncResult<bool>> SyncCycle::pull(std::stop_token stop) {
    QList<TolvaSyncItem> items;
    qint64 cursor = m_ledger.rev;
    bool hasMore = true;
    for (int page = 0; hasMore && page < pullPageLimit; ++page) {
        const auto response = co_await m_client.pull(cursor, stop);
        if (!response)
            co_return SyncError{response.error()};
        // The revision moves past what was left out, which only a pull from before this page brings again.
        if (response->skipped > 0 && !m_ledger.skipped)
            m_ledger.skipped = SyncLedger::Skipped{cursor, AppInfo::version()};
        items += response->items;
        cursor = std::max(cursor, response->rev);
        hasMore = response->hasMore;
    }
    // Repeating an unanswered push settles its items, by the server's copy if need be.
    if (!m_journal.sent.isEmpty())
        items.removeIf([this](const TolvaSyncItem& item) { return m_journal.sent.contains(SyncLedger::key(item)); });
    co_await receive(std::move(items), stop);
    m_ledger.rev = cursor;
    co_return !hasMore;
}

Task<SyncResult<qsizetype>> SyncCycle::push(std::stop_token stop) {
    // An edit that waited for a cycle goes out with the time of the last change to its collection: never earlier than
    // it was made, so that it does not lose to an older edit of another device, and for the collection's last edit
    // not later, so that it does not overrule one made meanwhile. Those made from here on are for the next cycle.
    const UnsentEdits unsentEdits = std::exchange(m_unsentEdits, {});
    auto keepUnsent = qScopeGuard([&] {
        for (const auto& [collection, editedAt] : unsentEdits.asKeyValueRange()) {
            if (!m_unsentEdits.contains(collection))
                m_unsentEdits.insert(collection, editedAt);
        }
    });
    auto compare = [snapshots = m_stores.collectSnapshots(), entries = m_ledger.entries, sent = m_journal.sent,
                    unsentEdits, now = m_now()] { return pushItems(snapshots, entries, sent, now, unsentEdits); };
    const Versions outgoing = co_await inBackground(std::move(compare), stop);

    // An edit that the account has and the disk has not would be undone after a crash.
    if (const auto flushed = co_await m_stores.flush(keysOf(outgoing), stop); !flushed)
        co_return SyncError{flushed.error().message};
    for (qsizetype start = 0; start < outgoing.size(); start += pushChunkSize) {
        if (const auto pushed = co_await pushChunk(outgoing.mid(start, pushChunkSize), stop); !pushed)
            co_return SyncError{pushed.error()};
    }
    keepUnsent.dismiss();
    co_return outgoing.size();
}

Task<SyncResult<>> SyncCycle::pushChunk(Versions chunk, std::stop_token stop) {
    QList<TolvaSyncItem> items;
    for (const Version& version : std::as_const(chunk)) {
        items.append(version.item);
        m_journal.sent.insert(version.key, version.entry);
    }
    co_await m_files.save(m_journal, stop);
    const auto response = co_await m_client.push(items, stop);
    if (!response)
        co_return SyncError{response.error()};

    // Refused items are recorded too, so that the server's copy replaces only those that were not edited meanwhile.
    for (const Version& version : std::as_const(chunk))
        m_ledger.entries.insert(version.key, version.entry);
    co_await receive(response->rejected, stop);
    for (const Version& version : std::as_const(chunk))
        m_journal.sent.remove(version.key);
    co_return co_await commit(stop);
}

Task<> SyncCycle::receive(QList<TolvaSyncItem> items, std::stop_token stop) {
    if (items.isEmpty())
        co_return;
    auto sift = [items = std::move(items), entries = m_ledger.entries] { return withoutEchoes(items, entries); };
    const Versions incoming = co_await inBackground(std::move(sift), stop);
    if (incoming.isEmpty())
        co_return;

    for (const Version& version : incoming)
        m_journal.received.insert(version.key, version.entry);
    const Entries expected = m_journal.received;
    co_await m_files.save(m_journal, stop);
    for (qsizetype start = 0; start < incoming.size(); start += applyBatchSize) {
        if (start > 0)
            co_await sleepFor(0ms, stop);
        applyBatch(incoming.mid(start, applyBatchSize));
    }
    // A store may hold an item in another form than it came in.
    if (m_journal.received != expected)
        co_await m_files.save(m_journal, stop);
}

/// Does not wait, so that no edit comes between looking at an item, replacing it and recording the outcome.
void SyncCycle::applyBatch(const Versions& batch) {
    Entries& entries = m_ledger.entries;
    QHash<QString, QString> holders;
    for (const Version& version : batch) {
        if (const auto holder = version.entry.isDeleted() ? std::nullopt : m_stores.holderKey(version.item))
            holders.insert(version.key, *holder);
    }
    const Fingerprints before = fingerprints(m_stores.collectSnapshots(), keysOf(batch) + holders.values());
    const auto isDeletedHere = [&](const QString& key) {
        return isDirty(key, before, entries) && !before.contains(key);
    };
    Versions taken;
    QList<TolvaSyncItem> items;
    // With the time from which the stamp of the local version is reckoned.
    QHash<QString, QDateTime> overruled;
    for (const Version& version : batch) {
        const QString holder = holders.value(version.key);
        if (isDirty(version.key, before, entries) && before.value(version.key) != version.entry.fingerprint) {
            overruled.insert(version.key, entries.value(version.key).updatedAt);
        } else if (!holder.isEmpty() && isDeletedHere(holder)) {
            // A message of a conversation deleted here would bring the conversation back, made up from the message.
            overruled.insert(version.key, entries.value(version.key, entries.value(holder)).updatedAt);
        } else {
            taken.append(version);
            items.append(version.item);
        }
    }

    const QSet<QString> sweptAway = m_stores.applyRemote(items);
    const Fingerprints after = fingerprints(m_stores.collectSnapshots(), keysOf(taken));
    for (const Version& version : std::as_const(taken)) {
        // One item's change can remove another or bring it back, and the server has yet to hear of that.
        const bool keepsServerState = version.entry.isDeleted() || sweptAway.contains(version.key);
        const SyncLedger::Entry held{after.value(version.key), version.entry.updatedAt};
        const SyncLedger::Entry& agreed = keepsServerState ? version.entry : held;
        entries.insert(version.key, agreed);
        m_journal.received.insert(version.key, agreed);
    }
    // The server's version will not come again, so the local one must go out even if its edit is undone first.
    for (const auto& [key, agreedAt] : overruled.asKeyValueRange())
        entries.insert(key, {QString{unsettledFingerprint}, agreedAt});
}

/// The stores go first: a ledger that is ahead of them would turn what they lack into deletions.
Task<SyncResult<>> SyncCycle::commit(std::stop_token stop) {
    if (const auto flushed = co_await m_stores.flush(m_journal.received.keys(), stop); !flushed)
        co_return SyncError{flushed.error().message};
    // A revision that is only in memory would be pulled from again by the next cycle, at once if this one fell behind.
    if (const auto saved = co_await m_files.save(m_ledger, stop); !saved)
        co_return SyncError{saved.error().message};
    m_journal.received.clear();
    co_await m_files.save(m_journal, stop);
    co_return {};
}

} // namespace tolva
