#include "toolbar/TolvaBarPlacement.h"

#include "core/PreferencesManager.h"
#include "toolbar/TolvaBarStyle.h"
#include "ui/Screens.h"

#include <QLocale>

namespace tolva {
namespace {

constexpr QSize handleSize{84, 14};
constexpr int topGap = 1;
constexpr qreal defaultEdgeDrop = 0.18;
constexpr int tooltipGap = 8;

/// The shortest text that reads back as the same number, with a point also in a whole one.
QString fractionText(double fraction) {
    const QString text = QString::number(fraction, 'f', QLocale::FloatingPointShortest);
    return text.contains('.') ? text : text + ".0";
}

/// A frame of this size whose top is the handle's, and that rests against the same edge or shares its middle.
QRect hungFrom(const QRect& handle, TolvaBarPosition position, QSize size) {
    const int slack = handle.width() - size.width();
    const int shift = position == TolvaBarPosition::notch         ? slack / 2
                      : position == TolvaBarPosition::topTrailing ? slack
                                                                  : 0;
    return {handle.topLeft() + QPoint{shift, 0}, size};
}

} // namespace

TolvaBarSpot TolvaBarSpot::stored() {
    return {tolvaBarPosition.get(), PreferencesManager::point(tolvaBarHandle.get())};
}

void TolvaBarSpot::store() const {
    tolvaBarPosition.set(position);
    if (handle)
        tolvaBarHandle.set(fractionText(handle->x()) + ',' + fractionText(handle->y()));
    else
        tolvaBarHandle.reset();
}

TolvaBarSpot TolvaBarSpot::droppedAt(QPointF center, const QRect& screenFrame) {
    const QRectF screen{screenFrame};
    const qreal x = center.x() - screen.left();
    const TolvaBarPosition position = 3 * x < screen.width()       ? TolvaBarPosition::topLeading
                                      : 3 * x > 2 * screen.width() ? TolvaBarPosition::topTrailing
                                                                   : TolvaBarPosition::notch;
    return {position, QPointF{x / screen.width(), (screen.bottom() - center.y()) / screen.height()}};
}

TolvaBarPlacement TolvaBarPlacement::resolve(const TolvaBarSpot& spot, const QRect& screenFrame,
                                             const QRect& visibleFrame) {
    const QRectF screen{screenFrame};
    const QRect room = visibleFrame.adjusted(0, topGap, 0, 0);
    const auto share = [](qreal fraction) { return std::clamp(fraction, 0.0, 1.0); };
    const qreal halfLength = handleSize.width() / 2.0;

    QRect frame;
    if (spot.position == TolvaBarPosition::notch) {
        const qreal middle = screen.left() + screen.width() * (spot.handle ? share(spot.handle->x()) : 0.5);
        frame = {{qRound(middle - halfLength), room.top()}, handleSize};
    } else {
        const qreal top = spot.handle ? screen.bottom() - screen.height() * share(spot.handle->y()) - halfLength
                                      : screen.top() + screen.height() * defaultEdgeDrop;
        frame = {{spot.position == TolvaBarPosition::topLeading ? room.left() : room.right(), qRound(top)},
                 handleSize.transposed()};
    }
    return {spot.position, clampedInto(frame, room), room};
}

QRect TolvaBarPlacement::stripFrame(qsizetype actionCount) const {
    return clampedInto(hungFrom(handleFrame, position, TolvaBarStyle::stripSize(actionCount, axisOf(position))),
                       visibleFrame);
}

QRect TolvaBarPlacement::tooltipFrame(qsizetype actionCount, qsizetype buttonIndex, QSize size) const {
    const QRect strip = stripFrame(actionCount);
    QRect frame{{}, size};
    if (position == TolvaBarPosition::notch) {
        frame.moveCenter(strip.center());
        frame.moveTop(strip.bottom() + 1 + tooltipGap);
    } else {
        frame.moveCenter(TolvaBarStyle::buttonFrame(strip, buttonIndex, Qt::Vertical).center());
        frame.moveLeft(position == TolvaBarPosition::topLeading ? strip.right() + 1 + tooltipGap
                                                                : strip.left() - tooltipGap - size.width());
    }
    return clampedInto(frame, visibleFrame);
}

} // namespace tolva
