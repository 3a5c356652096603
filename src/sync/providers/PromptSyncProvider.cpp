#include "sync/providers/PromptSyncProvider.h"

#include "core/Logger.h"
#include "core/UUID.h"
#include "prompts/PromptStore.h"

namespace tolva {
namespace {

const Logger logger{"PromptSync"};

/// Any other key belongs to another kind of client.
constexpr std::array reservedKeys{"name", "instruction", "isHidden", "mac"};

QJsonValue textOrNull(const std::optional<QString>& text) {
    return text ? QJsonValue{*text} : QJsonValue{};
}

SyncPayload payloadFor(const AIAction& action) {
    SyncPayload payload = action.syncExtras.value_or(SyncPayload{});
    payload["name"] = action.name;
    payload["instruction"] = action.systemPrompt;
    payload["isHidden"] = action.isHidden;
    payload["mac"] = QJsonObject{{"userMessageTemplate", action.userMessageTemplate},
                                 {"output", rawValue(action.output)},
                                 {"icon", action.icon},
                                 {"alias", textOrNull(action.alias)},
                                 {"modelOverride", textOrNull(action.modelOverride)}};
    return payload;
}

std::optional<AIAction> actionFrom(const QUuid& id, const SyncPayload& payload) {
    if (!payload["name"].isString())
        return std::nullopt;
    SyncPayload extras = payload;
    for (const char* key : reservedKeys)
        extras.remove(key);
    const QJsonObject desktop = payload["mac"].toObject();
    return AIAction{.id = id,
                    .name = payload["name"].toString(),
                    .icon = desktop["icon"].toString("sparkles"),
                    .systemPrompt = payload["instruction"].toString(),
                    .userMessageTemplate = desktop["userMessageTemplate"].toString(selectedTextPlaceholder),
                    .modelOverride = decodeJson<QString>(desktop["modelOverride"]),
                    .isHidden = payload["isHidden"].toBool(),
                    .alias = AIAction::normalizedAlias(decodeJson<QString>(desktop["alias"])),
                    .output = decodeJson<PromptOutput>(desktop["output"]).value_or(PromptOutput::review),
                    .syncExtras = extras.isEmpty() ? std::nullopt : std::optional{extras}};
}

bool isUntouchedBuiltIn(const AIAction& action) {
    return std::ranges::any_of(AIAction::builtIns(), [&](AIAction builtIn) {
        builtIn.id = action.id;
        builtIn.isHidden = action.isHidden;
        builtIn.syncExtras = action.syncExtras;
        return builtIn == action;
    });
}

/// The account may hold a built-in prompt under another id, and the user should not see it twice.
QList<AIAction> droppingUntouchedBuiltIns(QList<AIAction> actions, const QSet<QUuid>& incoming) {
    QSet<QString> incomingNames;
    for (const AIAction& action : std::as_const(actions)) {
        if (incoming.contains(action.id))
            incomingNames.insert(action.name);
    }
    QList<AIAction> kept;
    for (const AIAction& action : std::as_const(actions)) {
        if (!incoming.contains(action.id) && incomingNames.contains(action.name) && isUntouchedBuiltIn(action))
            logger.info(
                QString{R"(Dropped this Mac's untouched "%1" in favour of the account's copy)"}.arg(action.name));
        else
            kept.append(action);
    }
    return kept;
}

} // namespace

PromptSyncProvider::PromptSyncProvider(PromptStore& store) : m_store(store) {
    connect(&store, &PromptStore::actionsChanged, this, &SyncProviding::changed);
}

SyncSnapshot PromptSyncProvider::snapshot() const {
    return [actions = m_store.actions()](const ItemVisitor& visit, const std::optional<ItemIds>& wanted) {
        for (const AIAction& action : actions) {
            if (const QString itemId = UUID::text(action.id); !wanted || wanted->contains(itemId))
                visit(itemId, payloadFor(action));
        }
    };
}

ItemIds PromptSyncProvider::apply(const QList<SyncChange>& changes) {
    QList<AIAction> actions = m_store.actions();
    QSet<QUuid> incoming;
    for (const SyncChange& change : changes) {
        const auto id = UUID::parse(change.itemId);
        if (!id)
            continue;
        if (change.deleted) {
            actions.removeIf([&](const AIAction& action) { return action.id == *id; });
            continue;
        }
        const auto action = actionFrom(*id, change.payload.value_or(SyncPayload{}));
        if (!action) {
            logger.error("Skipped an unreadable prompt payload for " + change.itemId);
            continue;
        }
        incoming.insert(*id);
        if (const auto held = std::ranges::find(actions, *id, &AIAction::id); held != actions.end())
            *held = *action;
        else
            actions.append(*action);
    }
    actions = droppingUntouchedBuiltIns(std::move(actions), incoming);
    if (actions != m_store.actions())
        m_store.setActions(std::move(actions));
    return {};
}

Task<Result<>> PromptSyncProvider::flush(std::stop_token stop) {
    return m_store.save(std::move(stop));
}

bool PromptSyncProvider::didFallBack() const {
    return m_store.didFallBack();
}

} // namespace tolva
