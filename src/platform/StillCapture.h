#pragma once

#include "core/Async.h"

#include <QImage>
#include <QRect>

class QScreen;

/// Still pictures of the screen and of single windows, without the pointer. Rectangles are in device pixels of the
/// whole desktop, and a picture that cannot be taken is null.
namespace tolva::StillCapture {

/// How long the desktop is given to repaint what a window has uncovered.
inline constexpr auto repaintDelay = 250ms;

QRect pixelFrame(const QScreen& screen);

/// What the screen shows now, with the screen's scale as its device pixel ratio.
QImage ofScreen(const QScreen& screen);

/// An application's window with its title bar.
struct Window {
    quint32 id = 0;
    QRect frame;
};

/// The windows that are showing, from front to back, without the desktop's background.
QList<Window> windows();

/// The whole window and nothing else, even where it is covered or off the screen.
Task<QImage> ofWindow(Window window, std::stop_token stop);

} // namespace tolva::StillCapture
