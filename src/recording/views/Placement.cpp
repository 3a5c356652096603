#include "recording/views/Placement.h"

#include "ui/Screens.h"

namespace tolva {

namespace {

constexpr int barMargin = 20;
constexpr int bubbleDiameter = 168;
constexpr int bubbleInset = 24;

} // namespace

QRect controlBarRect(QSize size, int expandedHeight, const QRect& region, const QRect& visibleFrame) {
    const QRect beside = region.isEmpty() ? visibleFrame : region;
    const QRect expanded{beside.x() - barMargin - size.width(), beside.y() + (beside.height() - size.height()) / 2,
                         size.width(), expandedHeight};
    return {clampedInto(expanded, visibleFrame, barMargin).topLeft(), size};
}

QRect cameraBubbleRect(const QRect& region, const QRect& visibleFrame) {
    QRect bubble{0, 0, bubbleDiameter, bubbleDiameter};
    bubble.moveBottomLeft((region.isEmpty() ? visibleFrame : region).bottomLeft() + QPoint{bubbleInset, -bubbleInset});
    return bubble;
}

} // namespace tolva
