#include "ui/KeyCap.h"

#include "platform/KeyboardShortcuts.h"
#include "ui/Layout.h"
#include "ui/SettingsForm.h"

namespace tolva {

using namespace DesignTokens;

Surface* keyCap(const QString& legend, int size, bool isMuted) {
    Label* text = label(legend, Font{std::max(size * 0.44, 10.0)}.medium(), isMuted ? textTertiary : textPrimary);
    const int padding = qRound(size * 0.25);
    return box(text)
        ->frame(std::max(size, text->sizeHint().width() + 2 * padding), size)
        ->fill(cardBackground.opacity(isMuted ? 0.35 : 1), size * 0.26)
        ->border(border);
}

Surface* shortcutCaps(const Shortcut& shortcut, int size) {
    Surface* row = hstack(4);
    for (const QString& legend : shortcut.legends())
        row->add(keyCap(legend, size));
    return row;
}

Surface* shortcutChip(const ShortcutName& name) {
    Surface* chip = hstack(0);
    follow(&KeyboardShortcuts::shared(), &KeyboardShortcuts::shortcutChanged, chip, [chip, name] {
        const auto shortcut = KeyboardShortcuts::shared().shortcut(name);
        chip->setViews({shortcut ? shortcutCaps(*shortcut, 20) : new DSValueChip{"Unset"}});
    });
    return chip;
}

} // namespace tolva
