#pragma once

#include "core/Recents.h"
#include "prompts/AIAction.h"

/// The three prompts that were run last from the overlay, most recent first, kept in the user defaults.
namespace tolva::QuickActionRecents {

using Sections = Recents::Sections<AIAction>;

QList<QUuid> load();

void record(const AIAction& action);

/// A recent prompt that is not among `actions` is skipped, but not forgotten.
Sections ordered(const QList<AIAction>& actions);

} // namespace tolva::QuickActionRecents
