#include "screenshots/editor/AnnotationRendering.h"

#include "ui/Blur.h"
#include "ui/Font.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tolva {
namespace {

// In units.
constexpr qreal lineWidth = 4;
constexpr qreal highlightWidth = 20;
constexpr qreal arrowHeadLength = 18;
constexpr qreal rectangleCornerRadius = 3;
constexpr qreal blurRadius = 10;
constexpr qreal pixelateBlock = 12;
constexpr qreal textSize = 20;
constexpr qreal textHaloWidth = 3;
constexpr qreal markerRadius = 14;
constexpr qreal markerRimWidth = 2;
constexpr qreal markerTextSize = 15;

constexpr qreal arrowHeadHalfAngle = 26;
constexpr float highlightOpacity = 0.38F;
constexpr float textHaloOpacity = 0.85F;
constexpr int darkestLightGray = 165;

QPen roundPen(const QColor& color, qreal width) {
    return {color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QColor withAlpha(QColor color, float alpha) {
    color.setAlphaF(alpha);
    return color;
}

QRectF boundsOf(const Annotation& mark) {
    return QRectF(mark.points.first(), mark.points.last()).normalized();
}

/// Curves from midpoint to midpoint, which takes the pointer's steps out of the line.
void drawFreehand(QPainter& painter, const QList<QPointF>& points) {
    QPainterPath path(points.first());
    for (qsizetype i = 1; i + 1 < points.size(); ++i)
        path.quadTo(points[i], (points[i] + points[i + 1]) / 2);
    path.lineTo(points.last());
    if (path.isEmpty())
        painter.drawPoint(points.first());
    else
        painter.drawPath(path);
}

void drawArrow(QPainter& painter, const Annotation& mark) {
    const QLineF back(mark.points.last(), mark.points.first());
    const auto barb = [&](qreal angle) {
        const qreal length = qMin(arrowHeadLength * mark.unit, back.length());
        return back.p1() + QLineF::fromPolar(length, back.angle() + angle).p2();
    };
    painter.drawLine(back);
    painter.setBrush(mark.color);
    painter.drawPolygon(QPolygonF{back.p1(), barb(arrowHeadHalfAngle), barb(-arrowHeadHalfAngle)});
}

void drawText(QPainter& painter, const Annotation& mark) {
    const QFont font = annotationFont(mark.unit);
    const QFontMetricsF metrics(font);
    const QPointF baseline = mark.points.last() + QPointF(0, (metrics.ascent() - metrics.descent()) / 2);
    QPainterPath outline;
    outline.addText(baseline, font, mark.text);
    painter.strokePath(outline, roundPen(withAlpha(inkOn(mark.color), textHaloOpacity), textHaloWidth * mark.unit));
    painter.setFont(font);
    painter.drawText(baseline, mark.text);
}

void drawMarker(QPainter& painter, const Annotation& mark) {
    const QPointF reach(markerRadius * mark.unit, markerRadius * mark.unit);
    const QRectF disc(mark.points.last() - reach, mark.points.last() + reach);
    painter.setPen(roundPen(inkOn(mark.color), markerRimWidth * mark.unit));
    painter.setBrush(mark.color);
    painter.drawEllipse(disc);
    painter.setFont(Font{markerTextSize * mark.unit}.bold());
    painter.drawText(disc, Qt::AlignCenter | Qt::TextDontClip, mark.text);
}

QImage pixelated(const QImage& image, qreal block) {
    const QSize blocks(qCeil(image.width() / block), qCeil(image.height() / block));
    return image.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).scaled(image.size());
}

void obscure(QImage& image, const Annotation& mark, qreal zoom) {
    const QRect area = QTransform::fromScale(zoom, zoom).mapRect(boundsOf(mark)).toAlignedRect() & image.rect();
    if (area.isEmpty())
        return;
    const qreal unit = mark.unit * zoom;
    const QImage patch = mark.tool == AnnotationTool::blur ? blurred(image.copy(area), blurRadius * unit)
                                                           : pixelated(image.copy(area), pixelateBlock * unit);
    QPainter painter(&image);
    // Replaced rather than covered: where the screenshot is translucent, the original would show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area, patch);
}

void draw(QImage& image, const Annotation& mark, qreal zoom) {
    if (mark.tool == AnnotationTool::blur || mark.tool == AnnotationTool::pixelate)
        return obscure(image, mark, zoom);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(zoom, zoom);
    painter.setPen(roundPen(mark.color, lineWidth * mark.unit));
    const qreal corner = rectangleCornerRadius * mark.unit;
    switch (mark.tool) {
    case AnnotationTool::highlight:
        painter.setPen(roundPen(withAlpha(mark.color, highlightOpacity), highlightWidth * mark.unit));
        [[fallthrough]];
    case AnnotationTool::pen:
    case AnnotationTool::line: return drawFreehand(painter, mark.points);
    case AnnotationTool::arrow: return drawArrow(painter, mark);
    case AnnotationTool::rectangle: return painter.drawRoundedRect(boundsOf(mark), corner, corner);
    case AnnotationTool::ellipse: return painter.drawEllipse(boundsOf(mark));
    case AnnotationTool::text: return drawText(painter, mark);
    case AnnotationTool::marker: return drawMarker(painter, mark);
    case AnnotationTool::blur:
    case AnnotationTool::pixelate: return;
    }
}

} // namespace

QImage flattened(QImage image, const QList<Annotation>& annotations, qreal zoom) {
    if (annotations.isEmpty())
        return image;
    const qreal scale = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    for (const Annotation& mark : annotations)
        draw(image, mark, zoom);
    image.setDevicePixelRatio(scale);
    return image;
}

QFont annotationFont(qreal unit) {
    QFont font = Font{textSize * unit}.semibold();
    font.setHintingPreference(QFont::PreferNoHinting); // The same shape at every zoom.
    return font;
}

QColor inkOn(const QColor& ground) {
    return qGray(ground.rgb()) >= darkestLightGray ? Qt::black : Qt::white;
}

} // namespace tolva
