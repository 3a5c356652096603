#pragma once

// The small views that the prompt list and the prompt editor share.

#include "prompts/AIAction.h"
#include "ui/Button.h"
#include "ui/TextField.h"

namespace tolva {

class PromptPersisting;

/// The filled button of the pane's main action.
Button* primaryPillButton(const QString& title, Action action);

SearchField* promptSearchField(std::function<void(const QString&)> onChange);

/// The small upper-case title of a column or a field.
Label* smallHeading(const QString& title);

/// Shows and records the prompt's hotkey.
Button* promptHotkeyField(const AIAction& prompt, const PromptPersisting& prompts);

/// Runs `remove` once the user has confirmed it.
void confirmPromptDeletion(QWidget* parent, const AIAction& prompt, Action remove);

} // namespace tolva
