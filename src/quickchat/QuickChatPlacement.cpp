#include "quickchat/QuickChatPlacement.h"

#include "ui/Screens.h"

namespace tolva::QuickChatPlacement {
namespace {

constexpr QSize conversationSize{720, 640};
constexpr int sideMargin = 24;

int offsetFor(QuickChatPanelPosition position, int slack) {
    switch (position) {
    case QuickChatPanelPosition::bottomLeft: return sideMargin;
    case QuickChatPanelPosition::bottomRight: return slack - sideMargin;
    case QuickChatPanelPosition::bottomCenter: break;
    }
    return slack / 2;
}

} // namespace

QRect anchoredFrame(int height, QuickChatPanelPosition position, const QRect& visibleFrame) {
    const QPoint offset{offsetFor(position, visibleFrame.width() - minimalSize.width()), visibleFrame.height() * 3 / 4};
    return clampedInto({visibleFrame.topLeft() + offset, QSize{minimalSize.width(), height}}, visibleFrame);
}

QRect grownUpwards(QRect frame, int height, const QRect& visibleFrame) {
    frame.setTop(frame.top() + frame.height() - height);
    frame.moveTop(std::max(frame.top(), visibleFrame.top()));
    return frame;
}

QRect grownDownwards(const QRect& frame, QSize size, const QRect& visibleFrame) {
    // On a small display the composer, which is at the bottom, would be out of reach.
    size = size.expandedTo(frame.size()).boundedTo(visibleFrame.size());
    return clampedInto({QPoint{frame.left() + (frame.width() - size.width()) / 2, frame.top()}, size}, visibleFrame);
}

QRect conversationFrame(const QRect& frame, const QRect& visibleFrame) {
    return grownDownwards(frame, conversationSize, visibleFrame);
}

} // namespace tolva::QuickChatPlacement
