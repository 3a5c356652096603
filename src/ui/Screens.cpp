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
