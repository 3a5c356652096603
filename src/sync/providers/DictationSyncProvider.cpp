#include "sync/providers/DictationSyncProvider.h"

#include "core/Dates.h"
#include "core/Logger.h"
#include "core/UUID.h"
#include "dictation/DictationHistoryStore.h"

#include <QMap>

namespace tolva {
namespace {

const Logger logger{"DictationSync"};

constexpr QLatin1StringView idPrefix{"dict:"};

SyncPayload payloadFor(const DictationHistoryEntry& entry) {
    return {{"text", entry.text}, {"outcome", rawValue(entry.outcome)}, {"createdAt", Dates::isoText(entry.createdAt)}};
}

std::optional<DictationHistoryEntry> entryFrom(const QString& id, const SyncPayload& payload) {
    const QString text = payload["text"].toString();
    if (text.isEmpty())
        return std::nullopt;
    return DictationHistoryEntry{id, text,
                                 decodeJson<DictationOutcome>(payload["outcome"]).value_or(DictationOutcome::copied),
                                 TolvaJSON::date(payload["createdAt"]).value_or(QDateTime::currentDateTimeUtc())};
}

} // namespace

DictationSyncProvider::DictationSyncProvider(DictationHistoryStore& store) : m_store(store) {
    connect(&store, &DictationHistoryStore::changed, this, &SyncProviding::changed);
}

SyncSnapshot DictationSyncProvider::snapshot() const {
    return [entries = m_store.entries()](const ItemVisitor& visit, const std::optional<ItemIds>& wanted) {
        for (const DictationHistoryEntry& entry : entries) {
            if (const QString itemId = idPrefix + entry.id; !wanted || wanted->contains(itemId))
                visit(itemId, payloadFor(entry));
        }
    };
}

ItemIds DictationSyncProvider::apply(const QList<SyncChange>& changes) {
    // Sorted by id, so that entries of the same moment stand in the same order on every device.
    QMap<QString, DictationHistoryEntry> held;
    for (const DictationHistoryEntry& entry : m_store.entries())
        held.insert(entry.id, entry);

    auto merged = held;
    for (const SyncChange& change : changes) {
        const bool hasPrefix = change.itemId.startsWith(idPrefix);
        const auto id = hasPrefix ? UUID::parse(change.itemId.sliced(idPrefix.size())) : std::nullopt;
        if (!id)
            logger.error("Skipped a sync item with an unknown id " + change.itemId);
        else if (change.deleted)
            merged.remove(UUID::text(*id));
        else if (const auto entry = entryFrom(UUID::text(*id), change.payload.value_or(SyncPayload{})))
            merged.insert(entry->id, *entry);
        else
            logger.error("Skipped an unreadable dictation payload for " + change.itemId);
    }
    if (merged != held)
        m_store.replaceAll(merged.values());
    return {};
}

Task<Result<>> DictationSyncProvider::flush(std::stop_token stop) {
    return m_store.flush(std::move(stop));
}

bool DictationSyncProvider::didFallBack() const {
    return m_store.didFallBack();
}

} // namespace tolva
