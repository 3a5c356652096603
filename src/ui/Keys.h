#pragma once

#include "ui/View.h"

#include <QKeySequence>

class QShortcut;

namespace tolva {

/// Runs `action` when the key is pressed anywhere in the window of `view`, for as long as `view` is shown and
/// enabled. Return stands for the keypad's Enter too. Holding Return or Escape counts as one press.
QShortcut* onKey(QWidget* view, const QKeySequence& key, Action action);

} // namespace tolva
