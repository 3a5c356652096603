#include "ui/Screens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace tolva {

QScreen* screenContaining(const QPoint& point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QScreen* screenUnderPointer() {
    return screenContaining(QCursor::pos());
}

void onScreensChanged(const QObject* context, const std::function<void()>& handler) {
    // Queued, because Qt's list of screens is not settled while it announces a change.
    const auto watch = [=](const QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, context, handler, Qt::QueuedConnection);
        QObject::connect(screen, &QScreen::availableGeometryChanged, context, handler, Qt::QueuedConnection);
    };
    std::ranges::for_each(QGuiApplication::screens(), watch);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, context, watch);
    for (const auto signal :
         {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved, &QGuiApplication::primaryScreenChanged})
        QObject::connect(qGuiApp, signal, context, handler, Qt::QueuedConnection);
}

QRect visibleFrameAt(const QPoint& point) {
    const QScreen* screen = screenContaining(point);
    return screen ? screen->availableGeometry() : QRect();
}

QRect clampedInto(QRect rect, const QRect& bounds, int margin) {
    if (bounds.isEmpty())
        return rect;
    const QRect inner = bounds.adjusted(margin, margin, -margin, -margin);
    rect.moveBottomRight({qMin(rect.right(), inner.right()), qMin(rect.bottom(), inner.bottom())});
    rect.moveTopLeft({qMax(rect.left(), inner.left()), qMax(rect.top(), inner.top())});
    return rect;
}

} // namespace tolva
