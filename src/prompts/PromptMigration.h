#pragma once

#include "prompts/AIAction.h"

/// The steps that bring a stored library up to date when it is loaded.
namespace tolva::PromptMigration {

struct IdChange {
    QUuid from;
    QUuid to;
};

/// Gives a prompt that is named like a built-in that built-in's id, unless another prompt holds it.
QList<IdChange> adoptStableIds(QList<AIAction>& actions);

/// Appends every built-in whose name is missing, unless the library deleted it: one that a newer version brings, or
/// that this library never had, is added.
void addMissingBuiltIns(QList<AIAction>& actions, const QList<QUuid>& deletedBuiltIns);

/// Adds to `deletedBuiltIns` each built-in that the change from `before` to `after` took out of the library, and
/// takes out each one that is back. A built-in is in the library by the same test that `addMissingBuiltIns` makes,
/// so that renaming one takes it out as deleting it does.
void noteDeletedBuiltIns(const QList<AIAction>& before, const QList<AIAction>& after, QList<QUuid>& deletedBuiltIns);

/// Of the prompts that share an id the first keeps it, as a renamed built-in does when the original comes back.
void makeIdsUnique(QList<AIAction>& actions);

} // namespace tolva::PromptMigration
