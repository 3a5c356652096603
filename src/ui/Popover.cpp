#include "ui/Popover.h"

#include "ui/Screens.h"

#include <QMouseEvent>

namespace tolva {
namespace {

constexpr int anchorGap = 6;
constexpr int screenMargin = 8;

} // namespace

Popover::Popover(QWidget* anchor, QWidget* content)
    : FloatingPanel({.cornerRadius = 12, .fill = DesignTokens::popupBackground}, anchor,
                    Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Or a click on the anchor would close the popover and open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setAttribute(Qt::WA_WindowPropagation);
    setContent(content);
    placeAtAnchor();
    connect(this, &FloatingPanel::fittingSizeChanged, this, &Popover::placeAtAnchor);
    fadeIn();
}

void Popover::placeAtAnchor() {
    const QRect anchor(parentWidget()->mapToGlobal(QPoint()), parentWidget()->size());
    const QRect visibleFrame = visibleFrameAt(anchor.center());
    QRect rect({}, fittingSize());
    rect.moveCenter(anchor.center());
    rect.moveTop(anchor.bottom() + 1 + anchorGap);
    if (rect.bottom() > visibleFrame.bottom() - screenMargin)
        rect.moveBottom(anchor.top() - 1 - anchorGap);
    setContentRect(clampedInto(rect, visibleFrame, screenMargin));
}

void Popover::closeEvent(QCloseEvent*) {
    endStaleHover(parentWidget());
}

void Popover::mousePressEvent(QMouseEvent* event) {
    if (!contentRect().contains(event->globalPosition().toPoint()))
        close();
}

} // namespace tolva
