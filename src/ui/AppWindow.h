#pragma once

#include "ui/Surface.h"

namespace tolva {

/// An ordinary window in the window manager's frame, with Tolva's icon and ground. It deletes itself when it is closed,
/// which Ctrl+W does too.
class AppWindow : public Surface {
    Q_OBJECT

public:
    AppWindow(const QString& title, Axis axis);

    /// Gives it this size, in the middle of the screen under the pointer.
    void center(QSize size);

    /// Shows it on the current workspace, in front and with the keyboard.
    void present();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_wasPainted = false;
};

} // namespace tolva
