#pragma once

#include "core/Json.h"
#include "sync/TolvaJSON.h"

#include <QDateTime>

namespace tolva {

/// The synced stores, in the order in which changes are applied to them.
enum class TolvaSyncCollection { prompts, preferences, conversations, dictations };
constexpr auto rawValues(TolvaSyncCollection) {
    return std::array{"prompts", "preferences", "conversations", "dictations"};
}

/// One version of one item: the unit of pull and push.
struct TolvaSyncItem {
    TolvaSyncCollection collection{};
    QString itemId;
    std::optional<SyncPayload> payload = {};
    qint64 schemaVersion = 1;
    QDateTime clientUpdatedAt = {};
    /// Makes it a tombstone.
    std::optional<QDateTime> deletedAt = {};

    QJsonObject toJson() const;
    static Result<TolvaSyncItem> decode(const QJsonValue& json);
};

/// One page of the account's changes.
struct TolvaSyncPullResponse {
    /// The revision that this page brings a device up to.
    qint64 rev = 0;
    QList<TolvaSyncItem> items;
    bool hasMore = false;
    /// How many items this version could not read, and left out of `items`.
    qsizetype skipped = 0;

    static Result<TolvaSyncPullResponse> decode(const QJsonValue& json);
};

/// The body of a push.
struct TolvaSyncPushRequest {
    QList<TolvaSyncItem> items;

    QJsonObject toJson() const;
};

/// What became of a push. Its revisions are not kept: they may lie beyond changes that this device has yet to pull.
struct TolvaSyncPushResponse {
    /// The server's own copy of each item that it refused.
    QList<TolvaSyncItem> rejected;

    static Result<TolvaSyncPushResponse> decode(const QJsonValue& json);
};

} // namespace tolva
