#include "sync/SyncRecords.h"

#include "core/Dates.h"
#include "core/Logger.h"

namespace tolva {
namespace {

const Logger logger{"TolvaSync"};

/// The gateway's name for the desktop application, on any system.
constexpr auto origin = "macos";

/// Reads the fields of one record, and keeps the first problem.
class Fields {
public:
    explicit Fields(const QJsonValue& json) : m_json(json.toObject()) {}

    bool has(const char* key) const { return !value(key).isUndefined() && !value(key).isNull(); }

    template <class T>
    T get(const char* key) {
        T member{};
        if (!readField(m_json, key, member))
            fail(key);
        return member;
    }

    QDateTime date(const char* key) {
        const auto text = get<QString>(key);
        const auto date = Dates::parseIso(text);
        if (!date)
            fail(Error{"Unparseable sync timestamp: " + text});
        return date.value_or(QDateTime{});
    }

    template <class T>
    QList<T> list(const char* key, Result<T> (*decode)(const QJsonValue&)) {
        if (!value(key).isArray())
            fail(key);
        QList<T> records;
        for (const QJsonArray array = value(key).toArray(); const auto& element : array) {
            if (auto record = decode(element))
                records.append(std::move(*record));
            else
                fail(record.error());
        }
        return records;
    }

    /// Leaves out, with a line in the log and a count in `skipped`, each element that this version cannot read: another
    /// client or a newer gateway may store what it does not know, and one such element must not hold up the rest.
    template <class T>
    QList<T> readableList(const char* key, Result<T> (*decode)(const QJsonValue&), qsizetype* skipped = nullptr) {
        if (!value(key).isArray())
            fail(key);
        QList<T> records;
        for (const QJsonArray array = value(key).toArray(); const QJsonValue element : array) {
            auto record = decode(element);
            if (record) {
                records.append(std::move(*record));
                continue;
            }
            if (skipped)
                ++*skipped;
            logger.error(QString{"Skipped a sync item that this version cannot read (%1/%2): %3"}.arg(
                element["collection"].toString(), element["itemId"].toString(), record.error().message));
        }
        return records;
    }

    template <class T>
    Result<T> giving(T record) const {
        return m_problem ? Result<T>{*m_problem} : Result<T>{std::move(record)};
    }

private:
    QJsonValue value(const char* key) const { return m_json.value(QLatin1StringView{key}); }
    void fail(const char* key) { fail(Error{QString{"“%1” is missing or not valid."}.arg(key)}); }
    void fail(const Error& problem) { m_problem = m_problem.value_or(problem); }

    QJsonObject m_json;
    std::optional<Error> m_problem;
};

/// The fields by which a push's answer names an item.
Fields itemReference(const QJsonValue& json) {
    Fields fields{json};
    fields.get<TolvaSyncCollection>("collection");
    fields.get<QString>("itemId");
    return fields;
}

Result<qint64> appliedRevision(const QJsonValue& json) {
    Fields fields = itemReference(json);
    return fields.giving(fields.get<qint64>("rev"));
}

Result<TolvaSyncItem> serverCopy(const QJsonValue& json) {
    Fields fields = itemReference(json);
    const auto reason = fields.giving(fields.get<QString>("reason"));
    return reason ? TolvaSyncItem::decode(json[u"server"]) : reason.error();
}

} // namespace

QJsonObject TolvaSyncItem::toJson() const {
    QJsonObject json;
    writeField(json, "collection", collection);
    writeField(json, "itemId", itemId);
    writeField(json, "payload", payload);
    writeField(json, "schemaVersion", schemaVersion);
    writeField(json, "clientUpdatedAt", Dates::isoText(clientUpdatedAt));
    if (deletedAt)
        writeField(json, "deletedAt", Dates::isoText(*deletedAt));
    return json;
}

Result<TolvaSyncItem> TolvaSyncItem::decode(const QJsonValue& json) {
    Fields fields{json};
    return fields.giving(TolvaSyncItem{
        .collection = fields.get<TolvaSyncCollection>("collection"),
        .itemId = fields.get<QString>("itemId"),
        .payload = fields.get<std::optional<SyncPayload>>("payload"),
        .schemaVersion = fields.get<std::optional<qint64>>("schemaVersion").value_or(1),
        .clientUpdatedAt = fields.date("clientUpdatedAt"),
        .deletedAt = fields.has("deletedAt") ? std::optional{fields.date("deletedAt")} : std::nullopt,
    });
}

Result<TolvaSyncPullResponse> TolvaSyncPullResponse::decode(const QJsonValue& json) {
    Fields fields{json};
    TolvaSyncPullResponse response{.rev = fields.get<qint64>("rev"), .hasMore = fields.get<bool>("hasMore")};
    response.items = fields.readableList("items", TolvaSyncItem::decode, &response.skipped);
    return fields.giving(std::move(response));
}

QJsonObject TolvaSyncPushRequest::toJson() const {
    return {{"items", encodeJson(items)}, {"origin", origin}};
}

Result<TolvaSyncPushResponse> TolvaSyncPushResponse::decode(const QJsonValue& json) {
    Fields fields{json};
    fields.get<qint64>("rev");
    fields.list("applied", appliedRevision);
    return fields.giving(TolvaSyncPushResponse{fields.readableList("rejected", serverCopy)});
}

} // namespace tolva
