#pragma once

#include "ui/FloatingPanel.h"

namespace tolva {

class Surface;

/// A small panel under a view, or above it where room is short, with an arrow that points at the view. It has the
/// keyboard while it is open, closes on Escape, an outside click or `close`, and then deletes itself.
class Popover : public FloatingPanel {
    Q_OBJECT

public:
    /// Opens at once, and follows the size of its content.
    Popover(QWidget* anchor, QWidget* content);

    static constexpr qreal cornerRadius = 12;
    /// The arrow's base, and how far its tip stands off the body.
    static constexpr QSizeF arrowSize{20, 9};

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeAtAnchor();

    Surface* m_frame = nullptr;
    QPainterPath m_outline;
};

/// The tip of the arrow of `popover`, in its own coordinates: on its top edge when it lies below `anchor`, else on the
/// bottom one, and as close under the anchor's centre as the rounded corners let it.
QPointF popoverArrowTip(const QRect& popover, const QRect& anchor);

/// The body of a popover of `size` with its arrow at `tip`, which lies on its top or bottom edge. The arrow takes that
/// band of the size, so the body is `arrowSize.height()` shorter.
QPainterPath popoverOutline(QSize size, QPointF tip);

} // namespace tolva
