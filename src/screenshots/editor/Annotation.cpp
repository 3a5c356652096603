#include "screenshots/editor/Annotation.h"

#include <QLineF>
#include <QSize>

#include <cmath>

namespace tolva {
namespace {

constexpr qreal shortestDrag = 3;
constexpr qreal angleStep = 45;
constexpr qreal longestSideSeenWhole = 1400;

QPointF snappedToAngle(QPointF start, QPointF end) {
    QLineF line(start, end);
    line.setAngle(std::round(line.angle() / angleStep) * angleStep);
    return line.p2();
}

QPointF snappedToSquare(QPointF start, QPointF end) {
    const QPointF span = end - start;
    const qreal side = qMax(std::abs(span.x()), std::abs(span.y()));
    return start + QPointF(std::copysign(side, span.x()), std::copysign(side, span.y()));
}

} // namespace

void Annotation::extendTo(QPointF point, bool isConstrained) {
    using enum AnnotationTool;
    const bool isFreehand = tool == pen || tool == highlight;
    const bool isLine = isFreehand || tool == arrow || tool == line;
    const QPointF start = points.first();
    if (isConstrained)
        points = {start, isLine ? snappedToAngle(start, point) : snappedToSquare(start, point)};
    else if (isFreehand)
        points.append(point);
    else
        points = {start, point};
}

bool Annotation::isEmpty() const {
    switch (tool) {
    case AnnotationTool::pen:
    case AnnotationTool::highlight:
    case AnnotationTool::marker: return false;
    case AnnotationTool::text: return text.trimmed().isEmpty();
    default: return QLineF(points.first(), points.last()).length() < shortestDrag * unit;
    }
}

qreal annotationUnit(QSize imageSize, qreal scale) {
    return qMax(scale, qMax(imageSize.width(), imageSize.height()) / longestSideSeenWhole);
}

} // namespace tolva
