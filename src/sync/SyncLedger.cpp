#include "sync/SyncLedger.h"

#include "core/Dates.h"

#include <QCryptographicHash>

namespace tolva {

template <>
struct JsonCoding<SyncLedger::Entries> {
    static QJsonValue encode(const SyncLedger::Entries& entries) {
        // An object keeps its keys sorted, so filling it in any other order takes quadratic time.
        QStringList keys = entries.keys();
        keys.sort();
        QJsonObject json;
        for (const QString& key : keys)
            json.insert(key, entries[key].toJson());
        return json;
    }

    static std::optional<SyncLedger::Entries> decode(const QJsonValue& json) {
        const QJsonObject object = json.toObject();
        SyncLedger::Entries entries;
        for (auto member = object.begin(); member != object.end(); ++member) {
            const auto entry = decodeJson<SyncLedger::Entry>(member.value());
            if (!entry)
                return std::nullopt;
            entries.insert(member.key(), *entry);
        }
        return json.isObject() ? std::optional{entries} : std::nullopt;
    }
};

SyncLedger::Entry SyncLedger::Entry::of(const TolvaSyncItem& item) {
    return {item.deletedAt ? QString{} : SyncLedger::fingerprint(item.payload.value_or(SyncPayload{})),
            item.clientUpdatedAt};
}

QJsonObject SyncLedger::Entry::toJson() const {
    return {{"deleted", isDeleted()}, {"fingerprint", fingerprint}, {"updatedAt", Dates::isoText(updatedAt)}};
}

std::optional<SyncLedger::Entry> SyncLedger::Entry::fromJson(const QJsonObject& json) {
    QString fingerprint;
    bool deleted = false;
    const auto updatedAt = TolvaJSON::date(json[u"updatedAt"]);
    if (!updatedAt || !readField(json, "fingerprint", fingerprint) || !readField(json, "deleted", deleted))
        return std::nullopt;
    return Entry{deleted ? QString{} : fingerprint, *updatedAt};
}

QJsonObject SyncLedger::Skipped::toJson() const {
    QJsonObject json;
    writeField(json, "rev", rev);
    writeField(json, "appVersion", appVersion);
    return json;
}

std::optional<SyncLedger::Skipped> SyncLedger::Skipped::fromJson(const QJsonObject& json) {
    Skipped skipped;
    const bool isWhole = readField(json, "rev", skipped.rev) && readField(json, "appVersion", skipped.appVersion);
    return isWhole ? std::optional{skipped} : std::nullopt;
}

QString SyncLedger::fingerprint(const SyncPayload& payload) {
    const QByteArray text = TolvaJSON::canonicalString(payload).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).first(8).toHex());
}

QString SyncLedger::key(TolvaSyncCollection collection, const QString& itemId) {
    return rawValue(collection) + '/' + itemId;
}

std::optional<std::pair<TolvaSyncCollection, QString>> SyncLedger::splitKey(const QString& key) {
    const qsizetype slash = key.indexOf('/');
    const auto collection = slash < 0 ? std::nullopt : fromRawValue<TolvaSyncCollection>(key.first(slash));
    return collection ? std::optional{std::pair{*collection, key.sliced(slash + 1)}} : std::nullopt;
}

QJsonObject SyncLedger::toJson() const {
    QJsonObject json;
    writeField(json, "version", version);
    writeField(json, "accountUserId", accountUserId);
    writeField(json, "rev", rev);
    writeField(json, "entries", entries);
    writeField(json, "skipped", skipped);
    return json;
}

std::optional<SyncLedger> SyncLedger::fromJson(const QJsonObject& json) {
    SyncLedger ledger;
    const bool isWhole = readField(json, "version", ledger.version) &&
                         readField(json, "accountUserId", ledger.accountUserId) && readField(json, "rev", ledger.rev) &&
                         readField(json, "entries", ledger.entries);
    // Losing it costs only items that are unreadable anyway, while losing the ledger would pull everything again.
    ledger.skipped = decodeJson<Skipped>(json[u"skipped"]);
    return isWhole ? std::optional{ledger} : std::nullopt;
}

QJsonObject SyncJournal::toJson() const {
    QJsonObject json;
    writeField(json, "accountUserId", accountUserId);
    writeField(json, "sent", sent);
    writeField(json, "received", received);
    return json;
}

std::optional<SyncJournal> SyncJournal::fromJson(const QJsonObject& json) {
    SyncJournal journal;
    const bool isWhole = readField(json, "accountUserId", journal.accountUserId) &&
                         readField(json, "sent", journal.sent) && readField(json, "received", journal.received);
    return isWhole ? std::optional{journal} : std::nullopt;
}

} // namespace tolva
