#pragma once

#include "ui/Surface.h"

#include <optional>

namespace tolva {

/// An ordinary window in the window manager's frame, with Tolva's ground. It deletes itself when it is closed,
/// which Ctrl+W does too.
class AppWindow : public Surface {
    Q_OBJECT

public:
    AppWindow(const QString& title, Axis axis);

    /// Gives it this size, in the middle of the screen under the pointer, or less where that screen has less room.
    /// Once the window manager has framed it, it is made smaller where the frame still would not fit.
    void center(QSize size);

    /// Puts it back at the place and size that `saveGeometry` recorded, those of its own part inside the window
    /// manager's frame, where that is still on a screen. Qt's own `restoreGeometry` guesses at the frame and moves the
    /// window down where the guess would reach over a panel. False when `saved` records nothing.
    bool restorePlace(const QByteArray& saved);

    /// Keeps it at least this size, or as large as the screen under the pointer has room for, if that is less.
    void setSmallestSize(QSize size);

    /// Makes it a dialog-like window, which tiling window managers float at its own size as they do preference
    /// windows, instead of squeezing it into a tile. It keeps its entry in taskbars and window switchers, and its
    /// frame all of its buttons. To be called before it shows.
    void floatAtOwnSize();

    /// Shows it on the current workspace, in front and with the keyboard.
    void present();

protected:
    void paintEvent(QPaintEvent* event) override;

    /// Tab follows the layout. Qt's own order is the one in which the views were made, which rebuilt or moved rows
    /// no longer have.
    bool focusNextPrevChild(bool isForward) override;

private:
    /// The frame's size is known only once the window manager has framed the window, which it may push past the
    /// screen's edge to keep the title bar in view.
    void fitFrameOnScreen();
    /// Window managers that ignore the gravity that Qt asks for, as i3 does, put the frame where the window was to be.
    /// Once it is framed, the window is moved by the difference, which they do honour.
    void keepRestoredPlace();

    std::optional<QPoint> m_restoredPlace;
    bool m_wasPainted = false;
    bool m_fitsFrame = false;
};

} // namespace tolva
