#include "settings/shortcuts/ShortcutConflicts.h"

#include "core/PreferencesManager.h"
#include "platform/GlobalHotkeyManager.h"
#include "prompts/PromptHotkeyManager.h"
#include "settings/shortcuts/ShortcutEntry.h"

namespace tolva {
namespace {

constexpr std::array sentByTolva{"Ctrl+A", "Ctrl+C", "Ctrl+V"};

struct Owner {
    ShortcutName name;
    QString title;
};

/// Tolva's shortcuts and the prompts that the library holds. A prompt that sync took away keeps its recorded
/// combination for when it comes back, but holds it for nobody meanwhile.
QList<Owner> owners(const PromptPersisting& prompts) {
    QList<Owner> owners;
    for (const ShortcutEntry& entry : ShortcutEntry::all())
        owners.append({entry.name, entry.title});
    for (const AIAction& action : prompts.actions())
        owners.append({PromptHotkeyManager::hotkeyName(action.id), "the “" + action.name + "” prompt"});
    return owners;
}

} // namespace

std::optional<ShortcutNote> ShortcutConflicts::note(const Shortcut& shortcut, const ShortcutName& excluding,
                                                    const PromptPersisting& prompts) {
    if (!shortcut.isFunctionKey() && !(shortcut.modifiers & ~Qt::ShiftModifier))
        return ShortcutNote{"Add Super, Alt or Ctrl — Shift on its own can't be a global shortcut.", true};
    for (const auto& [name, title] : owners(prompts)) {
        if (name != excluding && KeyboardShortcuts::shared().shortcut(name) == shortcut)
            return ShortcutNote{"Already used by " + title + ". The one recorded last wins."};
    }
    if (const auto warning = reservedWarning(shortcut))
        return ShortcutNote{*warning};
    return std::nullopt;
}

std::optional<QString> ShortcutConflicts::reservedWarning(const Shortcut& shortcut) {
    if (std::ranges::count(sentByTolva, shortcut.toString()) > 0)
        return "Tolva sends this combo itself to read and replace text, which stops working while it is a shortcut.";
    if (KeyboardShortcuts::shared().isHeldByDesktop(shortcut).value_or(false))
        return "Your desktop uses this combo itself, so Tolva won't see it until you turn it off in its keyboard "
               "settings.";
    return std::nullopt;
}

std::optional<QString> ShortcutConflicts::rowWarning(const ShortcutName& name) {
    using PreferencesManager::quickActionsTrigger;
    if (name == hotkeys::showQuickActions && quickActionsTrigger.get() != QuickActionsTrigger::hotkey)
        return "The Tolva Actions toolbar is set to appear on selection, so this shortcut is idle. Switch it to "
               "“Hotkey only” in Tolva Actions.";
    const auto shortcut = KeyboardShortcuts::shared().shortcut(name);
    return shortcut ? reservedWarning(*shortcut) : std::nullopt;
}

} // namespace tolva
