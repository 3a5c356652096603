#include "ui/KeyCap.h"

#include "platform/KeyboardShortcuts.h"
#include "ui/Layout.h"
#include "ui/SettingsForm.h"

namespace tolva {

using namespace DesignTokens;

namespace {

constexpr qreal mutedOpacity = 0.35;

} // namespace

Font keyCapFont(int size) {
    return Font{std::max(size * 0.44, 10.0)}.medium().rounded();
}

int keyCapWidth(const QString& legend, int size) {
    const int padding = qRound(size * 0.25);
    return std::max(size, qCeil(QFontMetricsF{keyCapFont(size)}.horizontalAdvance(legend)) + 2 * padding);
}

qreal keyCapRadius(int size) {
    return size * 0.26;
}

Surface* keyCap(const QString& legend, int size, bool isMuted) {
    return box(label(legend, keyCapFont(size), isMuted ? textTertiary : textPrimary))
        ->frame(keyCapWidth(legend, size), size)
        ->fill(cardBackground.opacity(isMuted ? mutedOpacity : 1), keyCapRadius(size))
        ->border(border);
}

void lightKeyCap(Surface* cap, qreal amount) {
    cap->findChild<Label*>()->color(Color::mix(textTertiary, textPrimary, amount));
    cap->fill(cardBackground.opacity(mutedOpacity + (1 - mutedOpacity) * amount));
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
