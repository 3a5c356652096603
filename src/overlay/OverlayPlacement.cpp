#include "overlay/OverlayPlacement.h"

#include <QMargins>

#include <algorithm>

namespace tolva {
namespace {

constexpr QMargins screenMargins{8, 8, 8, 8};
constexpr int gapAboveCursor = 14;
constexpr int gapBesideCursor = 4;

QRect keptInside(QRect frame, const QRect& visibleFrame) {
    const QRect area = visibleFrame - screenMargins;
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    return frame;
}

} // namespace

OverlayPlacement OverlayPlacement::forStyle(QuickActionsStyle style) {
    if (style == QuickActionsStyle::dot)
        return {.anchor = Anchor::besideCursor, .minimumSize = {24, 24}, .contentInset = 6};
    return {.anchor = Anchor::aboveCursor, .minimumSize = {120, 36}};
}

QSize OverlayPlacement::maximumSize(const QRect& visibleFrame) const {
    return visibleFrame.size().shrunkBy(screenMargins).expandedTo(minimumSize);
}

QRect OverlayPlacement::frameAtPointer(QPoint pointer, QSize contentSize, const QRect& visibleFrame) const {
    const QSize size = contentSize.expandedTo(minimumSize).boundedTo(maximumSize(visibleFrame));
    const bool isBeside = anchor == Anchor::besideCursor;
    const int gap = (isBeside ? gapBesideCursor : gapAboveCursor) - contentInset;

    const int x = isBeside ? pointer.x() + gap : pointer.x() - size.width() / 2;
    const int above = pointer.y() - gap - size.height();
    const int y = above >= visibleFrame.top() ? above : pointer.y() + gap;
    return keptInside({QPoint{x, y}, size}, visibleFrame);
}

QRect OverlayPlacement::frameAtCorner(QPoint topLeft, QSize contentSize, const QRect& visibleFrame) const {
    return keptInside({topLeft, contentSize.expandedTo(minimumSize).boundedTo(maximumSize(visibleFrame))},
                      visibleFrame);
}

} // namespace tolva
