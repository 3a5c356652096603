#pragma once

#include "platform/KeyboardShortcuts.h"

#include <optional>

namespace tolva {

class PromptPersisting;

/// What the recorder has to say about a combination.
struct ShortcutNote {
    QString text;
    /// The combination was not saved.
    bool isBlocking = false;
};

/// Who else has a combination: another of Tolva's shortcuts, the desktop, or the keys that Tolva itself sends.
namespace ShortcutConflicts {

/// Blocks only a combination that would take a plain key away from every application.
std::optional<ShortcutNote> note(const Shortcut& shortcut, const ShortcutName& excluding,
                                 const PromptPersisting& prompts);

/// Why the combination may not work, whoever in Tolva has it. That the desktop holds it is told only once it is
/// learnt: ask again on `KeyboardShortcuts::desktopGrabsChanged`.
std::optional<QString> reservedWarning(const Shortcut& shortcut);

/// Why the shortcut of `name` may do nothing as things are set, for its row in the Shortcuts pane.
std::optional<QString> rowWarning(const ShortcutName& name);

} // namespace ShortcutConflicts

} // namespace tolva
