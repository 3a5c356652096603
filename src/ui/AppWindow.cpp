#include "ui/AppWindow.h"

#include "platform/RunningApplication.h"
#include "ui/DesignTokens.h"
#include "ui/Keys.h"
#include "ui/MenuBarLogo.h"
#include "ui/Screens.h"

#include <QCursor>

namespace tolva {

AppWindow::AppWindow(const QString& title, Axis axis) : Surface(axis) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setWindowIcon(MenuBarLogo::applicationIcon());
    fill(DesignTokens::windowBackground);
    onKey(this, QKeySequence::Close, [this] { close(); });
}

void AppWindow::center(QSize size) {
    const QRect screen = visibleFrameAt(QCursor::pos());
    QRect frame{{}, size.boundedTo(screen.size())};
    frame.moveCenter(screen.center());
    setGeometry(frame);
}

void AppWindow::present() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (isVisible())
        summonWindow(winId());
    else
        show();
}

void AppWindow::paintEvent(QPaintEvent* event) {
    // A window manager may keep a new window in the background, and takes requests only for one that it has mapped.
    if (!std::exchange(m_wasPainted, true))
        summonWindow(winId());
    Surface::paintEvent(event);
}

} // namespace tolva
