#pragma once

#include <QRegion>
#include <qwindowdefs.h>

/// Where the pointer and the keyboard go, for windows that the window manager does not look after.
namespace tolva::WindowInput {

/// The window takes clicks only in `region`, given in device pixels. Elsewhere they reach what lies beneath it.
void setPointerRegion(WId window, const QRegion& region);

/// The window that has the keyboard, in any application.
WId keyboardHolder();

/// Does nothing when the window is no longer on screen.
void giveKeyboardTo(WId window);

} // namespace tolva::WindowInput
