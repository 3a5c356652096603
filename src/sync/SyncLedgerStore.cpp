#include "sync/SyncLedgerStore.h"

#include "core/Files.h"

#include <QFile>

namespace tolva {
namespace {

const Logger logger{"SyncLedger"};

template <class Record>
Result<Record> read(const QString& path) {
    if (!QFile::exists(path))
        return Record{};
    const auto bytes = Files::read(path);
    const auto json = bytes ? parseJson(*bytes) : bytes.error();
    if (!json)
        return json.error();
    if (auto record = decodeJson<Record>(*json))
        return std::move(*record);
    return Error{"Its content is not what was expected."};
}

SyncLedger readLedger(const QString& path) {
    const auto ledger = read<SyncLedger>(path);
    if (!ledger)
        logger.error(QString{"Unreadable sync ledger (%1); starting a new one"}.arg(ledger.error().message));
    else if (ledger->version != SyncLedger::currentVersion)
        logger.info(QString{"Sync ledger is version %1; starting again from rev 0"}.arg(ledger->version));
    else
        return *ledger;
    return {};
}

SyncJournal readJournal(const QString& path) {
    const auto journal = read<SyncJournal>(path);
    if (!journal)
        logger.error(QString{"Unreadable sync journal (%1); starting a new one"}.arg(journal.error().message));
    return journal ? *journal : SyncJournal{};
}

template <class Record>
JsonFile::Encoder encoder(Record record) {
    return [record = std::move(record)] { return jsonText(record.toJson()); };
}

/// Saves parsing the ledger at every launch of someone who has never chatted or dictated.
bool mayMention(const QString& path, TolvaSyncCollection collection) {
    const auto bytes = Files::read(path);
    return bytes ? bytes->contains(rawValue(collection).toUtf8()) : QFile::exists(path);
}

} // namespace

SyncLedgerStore::SyncLedgerStore(const QString& directory)
    : m_ledger(directory + "/sync-ledger.json"), m_journal(directory + "/sync-journal.json", logger) {}

Task<SyncLedger> SyncLedgerStore::load(std::stop_token stop) const {
    return inBackground([path = m_ledger.path()] { return readLedger(path); }, std::move(stop));
}

Task<SyncJournal> SyncLedgerStore::loadJournal(std::stop_token stop) const {
    return inBackground([path = m_journal.path()] { return readJournal(path); }, std::move(stop));
}

Task<Result<>> SyncLedgerStore::save(SyncLedger ledger, std::stop_token stop) {
    Result<> saved = co_await m_ledger.save(encoder(std::move(ledger)), stop);
    if (!saved)
        logger.error("Failed to write the sync ledger: " + saved.error().message);
    co_return saved;
}

Task<> SyncLedgerStore::save(SyncJournal journal, std::stop_token stop) {
    if (journal.isEmpty())
        m_journal.remove();
    else
        std::ignore = co_await m_journal.save(encoder(std::move(journal)), stop);
}

void SyncLedgerStore::reset() {
    m_journal.remove();
    m_ledger.remove();
}

Result<> SyncLedgerStore::forget(TolvaSyncCollection collection) {
    const auto dropEntries = [prefix = SyncLedger::key(collection, {})](SyncLedger::Entries& entries) {
        bool wasAnyLive = false;
        entries.removeIf([&](SyncLedger::Entries::iterator entry) {
            const bool matches = entry.key().startsWith(prefix);
            wasAnyLive |= matches && !entry->isDeleted();
            return matches;
        });
        return wasAnyLive;
    };

    SyncJournal journal = readJournal(m_journal.path());
    const bool hadSent = dropEntries(journal.sent);
    if (!hadSent && !mayMention(m_ledger.path(), collection))
        return {};
    SyncLedger ledger = readLedger(m_ledger.path());
    if (!dropEntries(ledger.entries) && !hadSent)
        return {};

    logger.info(QString{"The local %1 were lost; pulling them again from rev 0"}.arg(rawValue(collection)));
    ledger.rev = 0;
    const Result<> saved = m_ledger.saveNow(encoder(ledger));
    return saved && hadSent ? m_journal.saveNow(encoder(journal)) : saved;
}

} // namespace tolva
