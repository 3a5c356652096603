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

/// Appends every built-in whose name is missing.
void addMissingBuiltIns(QList<AIAction>& actions);

/// Of the prompts that share an id the first keeps it, as a renamed built-in does when the original comes back.
void makeIdsUnique(QList<AIAction>& actions);

} // namespace tolva::PromptMigration
