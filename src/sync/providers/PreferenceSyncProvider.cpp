#include "sync/providers/PreferenceSyncProvider.h"

#include "core/Logger.h"
#include "core/UserDefaults.h"

namespace tolva {
namespace {

const Logger logger{"PreferenceSync"};

constexpr QLatin1StringView idPrefix{"mac."};

enum class ValueKind { boolean, integer, string, stringArray };

struct SyncedKey {
    const char* key;
    ValueKind kind;
};

constexpr SyncedKey syncedKeys[] = {
    {"overlayTheme", ValueKind::string},
    {"quickActionsTrigger", ValueKind::string},
    {"tolvaBarEnabled", ValueKind::boolean},
    {"tolvaBarActionOrder", ValueKind::stringArray},
    {"tolvaBarEnabledActions", ValueKind::stringArray},
    {"tolvaBarPosition", ValueKind::string},
    {"tolvaBarHandle", ValueKind::string},
    {"anthropicModel", ValueKind::string},
    {"autoMaxMicVolume", ValueKind::boolean},
    {"dictationStartSoundEnabled", ValueKind::boolean},
    {"dictationStopSoundEnabled", ValueKind::boolean},
    {"dictationLowercaseOutput", ValueKind::boolean},
    {"dictationOutputAction", ValueKind::string},
    {"dictationVocabulary", ValueKind::stringArray},
    {"recordingHeight", ValueKind::integer},
    {"recordingFrameRate", ValueKind::integer},
};

const SyncedKey* syncedKey(const QString& key) {
    const auto* found = std::ranges::find_if(syncedKeys, [&](const SyncedKey& row) { return key == row.key; });
    return found == std::end(syncedKeys) ? nullptr : found;
}

/// The value that travels for a stored one, which is converted if it is of another type.
std::optional<QJsonValue> outgoing(const QJsonValue& stored, ValueKind kind) {
    if (stored.isUndefined() || stored.isNull())
        return std::nullopt;
    const QString text = stored.toString().trimmed().toLower();
    const qint64 number = TolvaJSON::truncated(stored).value_or(stored.toBool() ? 1 : text.toLongLong());
    switch (kind) {
    case ValueKind::boolean: return UserDefaults::boolean(stored).value_or(false);
    case ValueKind::integer: return number;
    case ValueKind::string:
        if (stored.isDouble())
            return TolvaJSON::canonicalString(stored);
        return stored.isString() ? std::optional{stored} : std::nullopt;
    case ValueKind::stringArray: return decodeJson<QStringList>(stored) ? std::optional{stored} : std::nullopt;
    }
    Q_UNREACHABLE();
}

/// The value to store for one that has arrived. Nothing when it is of another kind.
std::optional<QJsonValue> incoming(const QJsonValue& value, ValueKind kind) {
    switch (kind) {
    case ValueKind::boolean: return decodeJson<bool>(value);
    case ValueKind::integer: return TolvaJSON::truncated(value);
    case ValueKind::string: return decodeJson<QString>(value);
    case ValueKind::stringArray: {
        QJsonArray texts;
        for (const QJsonArray elements = value.toArray(); const auto& element : elements) {
            if (element.isString())
                texts.append(element);
        }
        return value.isArray() ? std::optional<QJsonValue>{texts} : std::nullopt;
    }
    }
    Q_UNREACHABLE();
}

void applyChange(const SyncChange& change, UserDefaults& defaults) {
    if (!change.itemId.startsWith(idPrefix))
        return;
    const QString key = change.itemId.sliced(idPrefix.size());
    const SyncedKey* synced = syncedKey(key);
    if (!synced) {
        logger.info("Ignoring a synced preference this build does not know: " + change.itemId);
    } else if (change.deleted) {
        defaults.remove(key);
    } else if (change.payload && change.payload->contains("value")) {
        if (const auto value = incoming(change.payload->value("value"), synced->kind))
            defaults.setValue(key, *value);
        else
            logger.error("Type mismatch for synced preference " + change.itemId + "; left the local value alone");
    }
}

} // namespace

PreferenceSyncProvider::PreferenceSyncProvider(UserDefaults& defaults) : m_defaults(defaults) {
    // Most keys stay on this computer, and some change often: the settings window's frame at each move.
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (syncedKey(key))
            emit changed();
    });
}

SyncSnapshot PreferenceSyncProvider::snapshot() const {
    // A launch argument holds for one run on one computer, so it does not travel.
    return [stored = m_defaults.stored()](const ItemVisitor& visit, const std::optional<ItemIds>&) {
        for (const auto& [key, kind] : syncedKeys) {
            if (const auto value = outgoing(stored[key], kind))
                visit(idPrefix + QString{key}, {{"value", *value}});
        }
    };
}

ItemIds PreferenceSyncProvider::apply(const QList<SyncChange>& changes) {
    for (const SyncChange& change : changes)
        applyChange(change, m_defaults);
    return {};
}

Task<Result<>> PreferenceSyncProvider::flush(std::stop_token stop) {
    return m_defaults.save(std::move(stop));
}

bool PreferenceSyncProvider::didFallBack() const {
    return m_defaults.loadResult() != JsonFile::Load::loaded;
}

} // namespace tolva
