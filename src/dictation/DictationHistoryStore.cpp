#include "dictation/DictationHistoryStore.h"

#include "core/Logger.h"
#include "core/StableSort.h"
#include "core/UUID.h"
#include "dictation/DictationSettings.h"

namespace tolva {
namespace {

const Logger logger{"DictationHistory"};

constexpr auto entriesKey = "dictationHistory.entries";

} // namespace

DictationHistoryStore::DictationHistoryStore(UserDefaults& defaults) : m_defaults(defaults) {
    load();
}

void DictationHistoryStore::add(const QString& text, DictationOutcome outcome) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !DictationSettings::historyEnabled.get(m_defaults))
        return;
    m_entries.prepend({UUID::text(QUuid::createUuid()), trimmed, outcome, QDateTime::currentDateTimeUtc()});
    save();
}

void DictationHistoryStore::remove(const QString& id) {
    m_entries.removeIf([id](const DictationHistoryEntry& entry) { return entry.id == id; });
    save();
}

void DictationHistoryStore::replaceAll(QList<DictationHistoryEntry> entries) {
    stableSort(entries, [](const auto& first, const auto& second) { return first.createdAt > second.createdAt; });
    m_entries = std::move(entries);
    save();
}

void DictationHistoryStore::load() {
    if (!m_defaults.contains(entriesKey))
        return;
    if (auto stored = decodeJson<QList<DictationHistoryEntry>>(m_defaults.value(entriesKey))) {
        m_entries = std::move(*stored);
        m_didFallBack = false;
    } else {
        logger.error("Dictation history decode failed: it is not a list of whole entries");
        m_defaults.setAside(entriesKey);
    }
}

void DictationHistoryStore::save() {
    m_entries.resize(std::min(m_entries.size(), capacity));
    m_defaults.setValue(entriesKey, encodeJson(m_entries));
    emit changed();
}

} // namespace tolva
