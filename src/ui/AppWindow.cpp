#include "ui/AppWindow.h"

#include "platform/RunningApplication.h"
#include "ui/DesignTokens.h"
#include "ui/Keys.h"
#include "ui/Screens.h"

#include <QCursor>
#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

namespace tolva {
namespace {

/// Room left for the window manager's frame, which is not known before the window is shown.
constexpr QSize frameAllowance{16, 48};

/// The largest window that the screen under the pointer shows whole, with its frame.
QSize roomOnScreen() {
    return visibleFrameAt(QCursor::pos()).size() - frameAllowance;
}

/// Appends the view and all that is in it: in the order of its layout, and from the top down where it has none.
void appendInReadingOrder(QWidget* view, Views& views) {
    views.append(view);
    Views children = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    children.removeIf(std::mem_fn(&QWidget::isWindow));
    std::ranges::sort(children, {}, [layout = view->layout()](const QWidget* child) {
        return std::tuple{layout ? layout->indexOf(child) : 0, child->y(), child->x()};
    });
    for (QWidget* child : children)
        appendInReadingOrder(child, views);
}

/// Scrolls each scroll area around the view as far as shows it. Qt does so only in the area that the keyboard leaves.
void reveal(QWidget* view) {
    for (QWidget* around = view->parentWidget(); around; around = around->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(around))
            area->ensureWidgetVisible(view);
    }
}

} // namespace

AppWindow::AppWindow(const QString& title, Axis axis) : Surface(axis) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    fill(DesignTokens::windowBackground);
    onKey(this, QKeySequence::Close, [this] { close(); });
}

void AppWindow::center(QSize size) {
    QRect frame{{}, size.boundedTo(roomOnScreen())};
    frame.moveCenter(visibleFrameAt(QCursor::pos()).center());
    setGeometry(frame);
    m_fitsFrame = true;
}

bool AppWindow::restorePlace(const QByteArray& saved) {
    // What `saveGeometry` writes: the frame, the place it has when not maximised, and from version 3 on its place now.
    constexpr quint32 magic = 0x1D9D0CB;
    QDataStream stream{saved};
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magicFound = 0;
    quint16 major = 0, minor = 0;
    QRect frame, normal, place;
    qint32 screenNumber = 0, screenWidth = 0;
    quint8 isMaximized = 0, isFullScreen = 0;
    stream >> magicFound >> major >> minor >> frame >> normal >> screenNumber >> isMaximized >> isFullScreen;
    if (major > 1)
        stream >> screenWidth;
    if (major > 2 && !isMaximized && !isFullScreen)
        stream >> place;
    else
        place = normal;
    if (magicFound != magic || stream.status() != QDataStream::Ok || !place.isValid())
        return false;

    place.setSize(place.size().expandedTo(minimumSize()).boundedTo(maximumSize()));
    const QScreen* screen = QGuiApplication::screenAt(place.center());
    if (screen && screen->geometry().contains(place)) {
        m_restoredPlace = place.topLeft();
    } else {
        // Where it was is no longer on a screen: it is brought onto this one, frame and all.
        place =
            clampedInto(QRect{place.topLeft(), place.size().boundedTo(roomOnScreen())}, visibleFrameAt(place.center()));
        m_fitsFrame = true;
    }
    setGeometry(place);
    if (isMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (isFullScreen)
        setWindowState(windowState() | Qt::WindowFullScreen);
    return true;
}

void AppWindow::fitFrameOnScreen() {
    const QMargins margins = windowHandle()->frameMargins();
    const QRect screen = visibleFrameAt(geometry().center());
    if (screen.contains(frameGeometry()))
        return;
    const QSize fitted = size().boundedTo(screen.size().shrunkBy(margins));
    if (minimumSize() == maximumSize())
        setFixedSize(fitted);
    else
        setMinimumSize(minimumSize().boundedTo(fitted));
    setGeometry(clampedInto(QRect{geometry().topLeft(), fitted}.marginsAdded(margins), screen).marginsRemoved(margins));
}

void AppWindow::keepRestoredPlace() {
    if (const auto place = std::exchange(m_restoredPlace, std::nullopt);
        place && windowState() == Qt::WindowNoState && geometry().topLeft() != *place) {
        setGeometry({*place, size()});
    }
}

void AppWindow::setSmallestSize(QSize size) {
    setMinimumSize(size.boundedTo(roomOnScreen()));
}

void AppWindow::floatAtOwnSize() {
    // Not Qt::Dialog, which Qt makes transient for the application: window switchers leave such a window out.
    floatAsDialog(quint32(winId()));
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
    if (std::exchange(m_fitsFrame, false))
        QMetaObject::invokeMethod(this, &AppWindow::fitFrameOnScreen, Qt::QueuedConnection);
    if (m_restoredPlace)
        QMetaObject::invokeMethod(this, &AppWindow::keepRestoredPlace, Qt::QueuedConnection);
    Surface::paintEvent(event);
}

bool AppWindow::focusNextPrevChild(bool isForward) {
    Views views;
    appendInReadingOrder(this, views);
    if (!isForward)
        std::ranges::reverse(views);

    const qsizetype current = views.indexOf(focusWidget());
    for (qsizetype step = 1; step <= views.size(); ++step) {
        QWidget* view = views[(current + step) % views.size()];
        if ((view->focusPolicy() & Qt::TabFocus) && !view->focusProxy() && view->isEnabled() &&
            view->isVisibleTo(this)) {
            view->setFocus(isForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            reveal(view);
            return true;
        }
    }
    return false;
}

} // namespace tolva
