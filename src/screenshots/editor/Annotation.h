#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace tolva {

enum class AnnotationTool { pen, arrow, line, rectangle, ellipse, highlight, blur, pixelate, text, marker };

/// One mark on a screenshot. Its positions are in the screenshot's pixels.
struct Annotation {
    AnnotationTool tool = AnnotationTool::pen;
    QColor color;
    /// The screenshot's pixels in one point of a line's width or a text's size.
    qreal unit = 1;
    /// The way of the pen or the highlighter; else the start and the end of the drag. A text begins at the last one,
    /// and a marker is centred on it.
    QList<QPointF> points;
    /// The text, or the marker's number.
    QString text;

    /// Follows the pointer to `point`. Constrained, a shape is square and a line runs at a multiple of 45 degrees.
    void extendTo(QPointF point, bool isConstrained);

    /// Whether there is nothing to see, as after a click with a tool that needs a drag.
    bool isEmpty() const;
};

/// The `unit` for a screenshot: its display's scale, and more for one so large that it is mostly seen reduced.
qreal annotationUnit(QSize imageSize, qreal scale);

} // namespace tolva
