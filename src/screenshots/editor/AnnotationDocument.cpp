#include "screenshots/editor/AnnotationDocument.h"

namespace tolva {

void AnnotationDocument::setTool(AnnotationTool tool) {
    m_tool = tool;
    emit styleChanged();
}

void AnnotationDocument::setColor(const QColor& color) {
    m_color = color;
    emit styleChanged();
}

Annotation AnnotationDocument::begin(QPointF point) const {
    Annotation mark{m_tool, m_color, annotationUnit(m_image.size(), m_image.devicePixelRatio()), {point}};
    if (m_tool == AnnotationTool::marker)
        mark.text = QString::number(std::ranges::count(m_annotations, AnnotationTool::marker, &Annotation::tool) + 1);
    return mark;
}

void AnnotationDocument::add(const Annotation& annotation) {
    if (annotation.isEmpty())
        return;
    m_annotations.append(annotation);
    m_undone.clear();
    emit annotationsChanged();
}

void AnnotationDocument::undo() {
    if (!canUndo())
        return;
    m_undone.append(m_annotations.takeLast());
    emit annotationsChanged();
}

void AnnotationDocument::redo() {
    if (!canRedo())
        return;
    m_annotations.append(m_undone.takeLast());
    emit annotationsChanged();
}

} // namespace tolva
