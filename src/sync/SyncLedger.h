#pragma once

#include "sync/SyncRecords.h"

#include <QHash>

namespace tolva {

/// What this device last agreed with the server. An item's key is its collection, "/" and its id.
struct SyncLedger {
    static constexpr qint64 currentVersion = 2;

    /// One version of an item.
    struct Entry {
        /// Empty for a deleted item.
        QString fingerprint;
        QDateTime updatedAt;

        bool isDeleted() const { return fingerprint.isEmpty(); }
        bool operator==(const Entry&) const = default;

        static Entry of(const TolvaSyncItem& item);
        QJsonObject toJson() const;
        static std::optional<Entry> fromJson(const QJsonObject& json);
    };
    using Entries = QHash<QString, Entry>;

    /// Where a version of Tolva left out items that it could not read: the revision from which the page that held
    /// the first of them was pulled. Another version pulls from there again.
    struct Skipped {
        qint64 rev = 0;
        QString appVersion;

        bool operator==(const Skipped&) const = default;

        QJsonObject toJson() const;
        static std::optional<Skipped> fromJson(const QJsonObject& json);
    };

    qint64 version = currentVersion;
    std::optional<QString> accountUserId = {};
    /// Every change up to this revision has been pulled.
    qint64 rev = 0;
    Entries entries = {};
    /// A version before this member existed ignores it, and one that cannot read it reads none.
    std::optional<Skipped> skipped = {};

    /// The first 16 hexadecimal digits of the SHA-256 of the canonical text.
    static QString fingerprint(const SyncPayload& payload);

    static QString key(TolvaSyncCollection collection, const QString& itemId);
    static QString key(const TolvaSyncItem& item) { return key(item.collection, item.itemId); }
    static std::optional<std::pair<TolvaSyncCollection, QString>> splitKey(const QString& key);

    QJsonObject toJson() const;
    static std::optional<SyncLedger> fromJson(const QJsonObject& json);
};

/// The versions that are under way, written down before they move, so that a cycle which is cut short does not leave
/// them looking like edits. The ledger takes them over once they are certain.
struct SyncJournal {
    std::optional<QString> accountUserId = {};
    /// Pushed without an answer so far: the server may or may not have them.
    SyncLedger::Entries sent = {};
    /// Pulled: the stores' files may or may not have them.
    SyncLedger::Entries received = {};

    bool isEmpty() const { return sent.isEmpty() && received.isEmpty(); }

    QJsonObject toJson() const;
    static std::optional<SyncJournal> fromJson(const QJsonObject& json);
};

} // namespace tolva
