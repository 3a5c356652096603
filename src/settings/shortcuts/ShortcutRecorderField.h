#pragma once

#include "settings/shortcuts/ShortcutRecorderPopover.h"

namespace tolva {

class Button;

/// Shows the combination of a shortcut, and opens the recorder for it when clicked.
Button* shortcutRecorderField(const RecordedShortcut& subject, const PromptPersisting& prompts);

} // namespace tolva
