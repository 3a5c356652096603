#include "settings/shortcuts/ShortcutConflicts.h"

#include "core/PreferencesManager.h"
#include "platform/GlobalHotkeyManager.h"
#include "prompts/PromptHotkeyManager.h"
#include "settings/shortcuts/ShortcutEntry.h"

namespace tolva {
namespace {

constexpr std::array sentByTolva{"Ctrl+A", "Ctrl+C", "Ctrl+V"};

QList<ShortcutName> knownNames() {
    QList<ShortcutName> names;
    for (const ShortcutEntry& entry : ShortcutEntry::all())
        names.append(entry.name);
    return names + KeyboardShortcuts::shared().storedNames();
}

QString ownerTitle(const ShortcutName& name, const PromptPersisting& prompts) {
    const auto& entries = ShortcutEntry::all();
    if (const auto entry = std::ranges::find(entries, name, &ShortcutEntry::name); entry != entries.end())
        return entry->title;
    const auto titles = promptHotkeyTitles(prompts.actions());
    return titles.contains(name.rawValue) ? "the “" + titles[name.rawValue] + "” prompt" : "another Tolva shortcut";
}

} // namespace

std::optional<ShortcutNote> ShortcutConflicts::note(const Shortcut& shortcut, const ShortcutName& excluding,
                                                    const PromptPersisting& prompts) {
    if (!shortcut.isFunctionKey() && !(shortcut.modifiers & ~Qt::ShiftModifier))
        return ShortcutNote{"Add Super, Alt or Ctrl — Shift on its own can't be a global shortcut.", true};
    for (const ShortcutName& name : knownNames()) {
        if (name != excluding && KeyboardShortcuts::shared().shortcut(name) == shortcut)
            return ShortcutNote{"Already used by " + ownerTitle(name, prompts) + ". The one recorded last wins."};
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
