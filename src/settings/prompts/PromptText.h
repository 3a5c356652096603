#pragma once

// What the Prompts pane says about a prompt and about the library.

#include "prompts/AIAction.h"

namespace tolva {

/// Whether the name or the alias holds the trimmed search text, in any case.
bool matchesSearch(const AIAction& prompt, const QString& searchText);

/// The start of the instruction's first line. Empty when that line is blank.
QString instructionPreview(const QString& systemPrompt);

/// "Name Copy", else the first of "Name Copy 2", "Name Copy 3"… that no prompt has.
QString uniqueCopyName(const QString& name, const QList<AIAction>& existing);

/// "3 prompts · 2 in the Tolva Actions toolbar · 1 with a hotkey".
QString librarySummary(const QList<AIAction>& prompts);

/// The name, cut to what a tooltip or an alert can hold.
QString shortName(const AIAction& prompt);

} // namespace tolva
