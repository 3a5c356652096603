#pragma once

#include "ui/Surface.h"

namespace tolva {

struct Shortcut;
struct ShortcutName;

// The measures of a key that is `size` high, for pictures that draw their own.
Font keyCapFont(int size);
int keyCapWidth(const QString& legend, int size);
qreal keyCapRadius(int size);

/// One key, drawn `size` high.
Surface* keyCap(const QString& legend, int size, bool isMuted = false);

/// Shows a key made by `keyCap` between muted (0) and lit (1), for a key that fades from one to the other.
void lightKeyCap(Surface* cap, qreal amount);

/// A combination as a row of keys.
Surface* shortcutCaps(const Shortcut& shortcut, int size);

/// The combination that the name has, kept up to date, or "Unset".
Surface* shortcutChip(const ShortcutName& name);

} // namespace tolva
