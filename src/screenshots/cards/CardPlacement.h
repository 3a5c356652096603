#pragma once

#include "screenshots/QuickAccessSettings.h"

#include <QRect>

namespace tolva {

/// Where the cards go: the part of the primary screen that the desktop's panels leave free.
QRect targetScreenFrame();

/// The card that is `index` places from the bottom of an edge. A full column continues in the next one further in.
QRect cardRect(const QRect& screenFrame, QuickAccessPosition edge, int index);

/// Where that card comes from and leaves to, just beyond its edge.
QRect offscreenRect(QRect card, const QRect& screenFrame, QuickAccessPosition edge);

} // namespace tolva
