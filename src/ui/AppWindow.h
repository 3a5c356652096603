#pragma once

#include "ui/Surface.h"

namespace tolva {

/// An ordinary window in the window manager's frame, with Tolva's icon and ground. It deletes itself when it is closed,
/// which Ctrl+W does too.
class AppWindow : public Surface {
    Q_OBJECT

public:
    AppWindow(const QString& title, Axis axis);

    /// Gives it this size, in the middle of the screen under the pointer, or less where that screen has less room.
    void center(QSize size);

    /// Keeps it at least this size, or as large as the screen under the pointer has room for, if that is less.
    void setSmallestSize(QSize size);

    /// Shows it on the current workspace, in front and with the keyboard.
    void present();

protected:
    void paintEvent(QPaintEvent* event) override;

    /// Tab follows the layout. Qt's own order is the one in which the views were made, which rebuilt or moved rows
    /// no longer have.
    bool focusNextPrevChild(bool isForward) override;

private:
    bool m_wasPainted = false;
};

} // namespace tolva
