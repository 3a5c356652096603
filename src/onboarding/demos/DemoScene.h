#pragma once

#include "onboarding/demos/DemoPalette.h"
#include "onboarding/demos/DemoTimeline.h"
#include "ui/Painter.h"
#include "ui/Shadow.h"

#include <optional>

namespace tolva {

/// Where and how an element of a scene is drawn.
struct DemoPlacement {
    QPointF center;
    qreal opacity = 1;
    qreal scale = 1;
    /// The point that stays put while it is scaled, in fractions of its size.
    QPointF anchor{0.5, 0.5};
};

/// The ground of something that floats in a scene.
struct DemoSurface {
    qreal cornerRadius;
    Shadow shadow{0.18, 6, 3};
    Color fill = DemoPalette::surface;
    Color stroke = DemoPalette::surfaceStroke;
};

/// Paints one frame of a demonstration on its miniature screen.
class DemoScene : public Brushwork {
public:
    static constexpr QSize screenSize{300, 176};

    DemoScene(QPainter& painter, const QWidget* view, DemoMoment moment);

    const DemoMoment& moment() const { return m_moment; }

    /// An element is anything with `size()` and `paint(scene, bounds)`. Its bounds begin at the origin.
    template <class Element>
    void draw(const Element& element, const DemoPlacement& placement) {
        drawLayer(element.size(), placement, [&](const QRectF& bounds) { element.paint(*this, bounds); });
    }
    void drawLayer(QSizeF size, const DemoPlacement& placement, const std::function<void(const QRectF&)>& paint);

    void drawSurface(const QRectF& rect, const DemoSurface& surface);
    /// Capsules of these widths that stand for lines of text, their tops `pitch` apart.
    void drawTextLines(QPointF topLeft, const QList<qreal>& widths, qreal thickness, qreal pitch, Color color);
    /// Cuts off the rest of the current element at `rect`.
    void clipTo(const QRectF& rect) { m_painter.setClipRect(rect, Qt::IntersectClip); }

    /// Asks for another frame, for what moves even while its phase stands still.
    void redrawWithin(Curve::Duration delay);
    /// None when the picture stays as it is until the next phase.
    std::optional<Curve::Duration> redrawDelay() const { return m_redrawDelay; }

private:
    QPainter& m_painter;
    DemoMoment m_moment;
    std::optional<Curve::Duration> m_redrawDelay;
};

/// The room that one line of text takes, with padding at the sides and above and below.
QSizeF paddedTextSize(const QString& text, const QFont& font, qreal horizontal = 0, qreal vertical = 0);

} // namespace tolva
