#include "prompts/PromptStore.h"

#include "core/Json.h"
#include "core/Logger.h"
#include "core/UUID.h"
#include "prompts/PromptHotkeyManager.h"
#include "prompts/PromptMigration.h"

namespace tolva {
namespace {

const Logger logger{"PromptStore"};

/// Version 3 is the first in which prompts named like a built-in carry its id.
constexpr int currentVersion = 3;
constexpr auto autosaveDelay = 300ms;
constexpr auto legacyKey = "tolva.actions.v2";
constexpr auto deletedBuiltInsKey = "deletedBuiltIns";

void adoptStableIdsWithHotkeys(QList<AIAction>& actions, UserDefaults& defaults) {
    for (const auto& [from, to] : PromptMigration::adoptStableIds(actions)) {
        const QString oldKey = PromptHotkeyManager::hotkeyName(from).defaultsKey();
        if (!defaults.contains(oldKey))
            continue;
        defaults.setValue(PromptHotkeyManager::hotkeyName(to).defaultsKey(), defaults.value(oldKey));
        defaults.remove(oldKey);
    }
}

} // namespace

PromptStore::PromptStore(const QString& directory, UserDefaults& defaults)
    : m_actions(AIAction::builtIns()), m_file(directory + "/prompts.json", logger),
      m_autosave(autosaveDelay, [this] { m_file.saveLater(encoder()); }) {
    load(defaults);
}

void PromptStore::setActions(QList<AIAction> actions) {
    PromptMigration::noteDeletedBuiltIns(m_actions, actions, m_deletedBuiltIns);
    m_actions = std::move(actions);
    m_autosave.trigger();
    emit actionsChanged();
}

Result<> PromptStore::save() {
    m_autosave.cancel();
    return m_file.saveNow(encoder());
}

Task<Result<>> PromptStore::save(std::stop_token stop) {
    m_autosave.cancel();
    return m_file.save(encoder(), std::move(stop));
}

void PromptStore::load(UserDefaults& defaults) {
    int version = 0;
    QList<AIAction> stored;
    QList<QUuid> deletedBuiltIns;
    const JsonFile::Load outcome = m_file.load([&](const QJsonValue& json) {
        // A list that cannot be read costs at most the return of a deleted built-in, not the whole library.
        readField(json.toObject(), deletedBuiltInsKey, deletedBuiltIns);
        return readField(json.toObject(), "version", version) && readField(json.toObject(), "actions", stored);
    });
    m_didFallBack = outcome != JsonFile::Load::loaded;
    if (outcome == JsonFile::Load::missing)
        loadLegacyPrompts(defaults);
    if (m_didFallBack)
        return;

    if (version > currentVersion)
        m_file.keepCopy(QString{"version%1"}.arg(version));
    // An empty library starts again from every built-in, unless the user or another computer deleted them.
    m_deletedBuiltIns = deletedBuiltIns;
    if (stored.isEmpty() && m_deletedBuiltIns.isEmpty()) {
        logger.info("prompts.json decoded to empty envelope; using defaults");
        return;
    }
    m_actions = stored;
    if (version < currentVersion)
        adoptStableIdsWithHotkeys(m_actions, defaults);
    PromptMigration::addMissingBuiltIns(m_actions, m_deletedBuiltIns);
    PromptMigration::makeIdsUnique(m_actions);
    if ((m_actions != stored || version != currentVersion) && save())
        logger.info(QString{"Rewrote prompts.json at version %1; %2 default prompt(s) added"}
                        .arg(currentVersion)
                        .arg(m_actions.size() - stored.size()));
}

void PromptStore::loadLegacyPrompts(UserDefaults& defaults) {
    const auto legacy = decodeJson<QList<AIAction>>(defaults.value(legacyKey));
    if (!legacy || legacy->isEmpty())
        return;

    m_actions = *legacy;
    adoptStableIdsWithHotkeys(m_actions, defaults);
    PromptMigration::makeIdsUnique(m_actions);
    if (const Result<> saved = save(); !saved) {
        logger.error("Failed to migrate legacy prompts to JSON: " + saved.error().message);
        return;
    }
    defaults.remove(legacyKey);
    logger.info(QString{"Migrated %1 prompts from UserDefaults to prompts.json"}.arg(m_actions.size()));
}

JsonFile::Encoder PromptStore::encoder() const {
    return [actions = m_actions, deletedBuiltIns = m_deletedBuiltIns] {
        QJsonObject envelope{{"version", currentVersion}, {"actions", encodeJson(actions)}};
        if (!deletedBuiltIns.isEmpty())
            envelope.insert(deletedBuiltInsKey, encodeJson(deletedBuiltIns));
        return jsonText(envelope);
    };
}

} // namespace tolva
