#include "ui/Popover.h"

#include "ui/Kit.h"
#include "ui/Screens.h"

#include <QMouseEvent>

namespace tolva {
namespace {

/// Between the anchor and the arrow's tip.
constexpr int anchorGap = 1;
constexpr int screenMargin = 8;
/// How much of each flank the rounded tip takes.
constexpr qreal tipRounding = 0.22;
/// The least of the straight edge that is left between the arrow and a corner.
constexpr qreal flat = 4;

int arrowBand() {
    return qCeil(Popover::arrowSize.height());
}

} // namespace

QPointF popoverArrowTip(const QRect& popover, const QRect& anchor) {
    const qreal inset = Popover::cornerRadius + flat + Popover::arrowSize.width() / 2;
    const qreal centre = QRectF(anchor).center().x() - popover.left();
    const qreal x = qBound(inset, centre, qMax(inset, popover.width() - inset));
    return {x, popover.top() > anchor.top() ? 0.0 : qreal(popover.height())};
}

QPainterPath popoverOutline(QSize size, QPointF tip) {
    const bool isOnTop = tip.y() < size.height() / 2.0;
    // Drawn with the arrow on top, and turned over for the bottom.
    const QRectF body(0, arrowBand(), size.width(), size.height() - arrowBand());
    const qreal r = qMax(0.0, qMin(Popover::cornerRadius, qMin(body.width(), body.height()) / 2));
    const qreal half = Popover::arrowSize.width() / 2;
    const qreal x = tip.x();
    const QPointF apex(x, body.top() - Popover::arrowSize.height());
    const QPointF left(x - half, body.top());
    const QPointF right(x + half, body.top());

    QPainterPath path;
    path.moveTo(body.left() + r, body.top());
    path.lineTo(left);
    path.lineTo(apex + (left - apex) * tipRounding);
    path.quadTo(apex, apex + (right - apex) * tipRounding);
    path.lineTo(right);
    path.arcTo(QRectF(body.right() - 2 * r, body.top(), 2 * r, 2 * r), 90, -90);
    path.arcTo(QRectF(body.right() - 2 * r, body.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.arcTo(QRectF(body.left(), body.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    path.arcTo(QRectF(body.left(), body.top(), 2 * r, 2 * r), 180, -90);
    path.closeSubpath();
    return isOnTop ? path : QTransform(1, 0, 0, -1, 0, size.height()).map(path);
}

Popover::Popover(QWidget* anchor, QWidget* content)
    : FloatingPanel({.cornerRadius = cornerRadius, .fill = DesignTokens::popupBackground}, anchor,
                    Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Or a click on the anchor would close the popover and open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setAttribute(Qt::WA_WindowPropagation);
    // The arrow's band is kept clear of the content, on whichever edge it is.
    setContent(box(content)->padding({0, arrowBand(), 0, 0})->assign(m_frame));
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
    rect = clampedInto(rect, visibleFrame, screenMargin);

    const QPointF tip = popoverArrowTip(rect, anchor);
    const bool isOnTop = tip.y() == 0;
    m_frame->padding({0, isOnTop ? arrowBand() : 0, 0, isOnTop ? 0 : arrowBand()});
    m_outline = popoverOutline(rect.size(), tip);
    setShape(m_outline);
    setContentRect(rect);
}

void Popover::closeEvent(QCloseEvent*) {
    endStaleHover(parentWidget());
}

void Popover::mousePressEvent(QMouseEvent* event) {
    if (!m_outline.contains(event->globalPosition() - contentRect().topLeft()))
        close();
}

} // namespace tolva
