#pragma once

#include "prompts/AIAction.h"

/// The three prompts that were run last from the overlay, most recent first, kept in the user defaults.
namespace tolva::QuickActionRecents {

/// Prompts split into those that were run lately, most recent first, and the rest in their own order.
struct Sections {
    QList<AIAction> recent;
    QList<AIAction> others;
};

QList<QUuid> load();

void record(const AIAction& action);

/// A recent prompt that is not among `actions` is skipped, but not forgotten.
Sections ordered(const QList<AIAction>& actions);

} // namespace tolva::QuickActionRecents
