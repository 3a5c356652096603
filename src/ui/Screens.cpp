#include "ui/Screens.h"

#include "platform/DesktopPanels.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace tolva {

QRect visibleFrameOf(const QScreen& screen) {
    // Qt scales a screen about its top left corner.
    const QRect frame = screen.geometry();
    const qreal scale = screen.devicePixelRatio();
    const QRect pixels{frame.topLeft(), frame.size() * scale};
    QMargins insets;
    for (const QRect& area : DesktopPanels::reservedAreas()) {
        // The strip of a panel between two screens reaches across the whole of the first.
        const QRect covered = area & pixels;
        if (covered.isEmpty() || covered == pixels)
            continue;
        const bool isFlat = covered.width() > covered.height();
        const int depth = qCeil((isFlat ? covered.height() : covered.width()) / scale);
        if (isFlat)
            insets = insets | (covered.top() == pixels.top() ? QMargins{0, depth, 0, 0} : QMargins{0, 0, 0, depth});
        else
            insets = insets | (covered.left() == pixels.left() ? QMargins{depth, 0, 0, 0} : QMargins{0, 0, depth, 0});
    }
    const QRect beside = frame.marginsRemoved(insets);
    return beside.isEmpty() ? screen.availableGeometry() : beside & screen.availableGeometry();
}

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
    DesktopPanels::onChange(context, handler);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, context, watch);
    for (const auto signal :
         {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved, &QGuiApplication::primaryScreenChanged})
        QObject::connect(qGuiApp, signal, context, handler, Qt::QueuedConnection);
}

QRect visibleFrameAt(const QPoint& point) {
    const QScreen* screen = screenContaining(point);
    if (!screen)
        return {};
    return visibleFrameOf(*screen);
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
