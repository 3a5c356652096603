#include "prompts/PromptMigration.h"

#include "core/UUID.h"

#include <QSet>

#include <algorithm>

namespace tolva::PromptMigration {
namespace {

template <class T>
bool containsWith(const QList<AIAction>& actions, T AIAction::* field, const T& value) {
    return std::ranges::find(actions, value, field) != actions.end();
}

/// A built-in that this version knows is in the library while a prompt has its name, whatever its id: a renamed
/// one keeps the id but is a prompt of the user's. An id that this version does not know is that of a built-in of a
/// newer one, which only its id can hold.
bool holdsBuiltIn(const QList<AIAction>& actions, const QUuid& id) {
    const auto builtIn = std::ranges::find(AIAction::builtIns(), id, &AIAction::id);
    return builtIn == AIAction::builtIns().end() ? containsWith(actions, &AIAction::id, id)
                                                 : containsWith(actions, &AIAction::name, builtIn->name);
}

} // namespace

QList<IdChange> adoptStableIds(QList<AIAction>& actions) {
    QList<IdChange> changes;
    for (AIAction& action : actions) {
        const auto builtIn = std::ranges::find(AIAction::builtIns(), action.name, &AIAction::name);
        if (builtIn == AIAction::builtIns().end() || containsWith(actions, &AIAction::id, builtIn->id))
            continue;
        changes.append({.from = action.id, .to = builtIn->id});
        action.id = builtIn->id;
    }
    return changes;
}

void addMissingBuiltIns(QList<AIAction>& actions, const QList<QUuid>& deletedBuiltIns) {
    for (const AIAction& builtIn : AIAction::builtIns()) {
        if (!holdsBuiltIn(actions, builtIn.id) && !deletedBuiltIns.contains(builtIn.id))
            actions.append(builtIn);
    }
}

void noteDeletedBuiltIns(const QList<AIAction>& before, const QList<AIAction>& after, QList<QUuid>& deletedBuiltIns) {
    deletedBuiltIns.removeIf([&](const QUuid& id) { return holdsBuiltIn(after, id); });
    for (const AIAction& builtIn : AIAction::builtIns()) {
        if (holdsBuiltIn(before, builtIn.id) && !holdsBuiltIn(after, builtIn.id) &&
            !deletedBuiltIns.contains(builtIn.id))
            deletedBuiltIns.append(builtIn.id);
    }
}

void makeIdsUnique(QList<AIAction>& actions) {
    QSet<QUuid> seen;
    for (AIAction& action : actions) {
        // Derived, not random: installations that sync then agree on the new id and do not each add a copy.
        while (seen.contains(action.id))
            action.id = UUID::nameBased(action.id, action.name);
        seen.insert(action.id);
    }
}

} // namespace tolva::PromptMigration
