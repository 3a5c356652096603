#pragma once

#include <QRect>

#include <functional>

class QObject;
class QScreen;

namespace tolva {

/// The screen that holds `point`, else the primary one.
QScreen* screenContaining(const QPoint& point);
QScreen* screenUnderPointer();

/// Calls `handler`, for as long as `context` lives, after a screen was added, removed, resized or made the primary one,
/// or the desktop's panels have moved.
void onScreensChanged(const QObject* context, const std::function<void()>& handler);

/// The part of the screen that the desktop's panels and docks leave free. It is smaller than the available geometry
/// where the window manager publishes one work area for several screens, or none at all.
QRect visibleFrameOf(const QScreen& screen);
/// The same for the screen at `point`.
QRect visibleFrameAt(const QPoint& point);

/// `rect` moved to lie `margin` inside `bounds`. Where it is too large, its top left stays in view.
QRect clampedInto(QRect rect, const QRect& bounds, int margin = 0);

/// `rect` moved onto the visible frame of the screen that holds its centre.
inline QRect clampedToVisibleFrame(const QRect& rect, int margin = 0) {
    return clampedInto(rect, visibleFrameAt(rect.center()), margin);
}

} // namespace tolva
