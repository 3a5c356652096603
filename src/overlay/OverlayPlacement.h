#pragma once

#include "core/PreferencesManager.h"

#include <QRect>

namespace tolva {

/// Where the overlay goes on the screen. `visibleFrame` is always the screen without the desktop's panels.
struct OverlayPlacement {
    enum class Anchor { aboveCursor, besideCursor };

    Anchor anchor = Anchor::aboveCursor;
    QSize minimumSize;
    /// How far what is drawn lies inside the panel's edge.
    int contentInset = 0;

    static OverlayPlacement forStyle(QuickActionsStyle style);

    QSize maximumSize(const QRect& visibleFrame) const;

    /// Above the pointer, or below it where there is no room.
    QRect frameAtPointer(QPoint pointer, QSize contentSize, const QRect& visibleFrame) const;

    /// Keeps the top left corner for as long as the panel stays on the screen.
    QRect frameAtCorner(QPoint topLeft, QSize contentSize, const QRect& visibleFrame) const;
};

} // namespace tolva
