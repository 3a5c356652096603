#pragma once

#include "screenshots/editor/Annotation.h"

#include <QImage>
#include <QObject>

namespace tolva {

/// A screenshot with its marks and their history, and the tool and colour of the next one.
class AnnotationDocument : public QObject {
    Q_OBJECT

public:
    AnnotationDocument(QImage image, const QColor& color) : m_image(std::move(image)), m_color(color) {}

    /// Without the marks.
    const QImage& image() const { return m_image; }
    const QList<Annotation>& annotations() const { return m_annotations; }

    AnnotationTool tool() const { return m_tool; }
    void setTool(AnnotationTool tool);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    /// A mark that starts at `point`. It is not part of the document until it is added.
    Annotation begin(QPointF point) const;
    /// Leaves out an empty mark. Otherwise what was undone can no longer be redone.
    void add(const Annotation& annotation);

    bool canUndo() const { return !m_annotations.isEmpty(); }
    bool canRedo() const { return !m_undone.isEmpty(); }
    void undo();
    void redo();

signals:
    void annotationsChanged();
    /// The tool or the colour.
    void styleChanged();

private:
    QImage m_image;
    QList<Annotation> m_annotations;
    QList<Annotation> m_undone;
    AnnotationTool m_tool = AnnotationTool::arrow;
    QColor m_color;
};

} // namespace tolva
