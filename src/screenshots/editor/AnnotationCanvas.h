#pragma once

#include "screenshots/editor/Annotation.h"

#include <QWidget>

namespace tolva {

class AnnotationDocument;
class TextField;

/// Shows a document, reduced to fit, and turns what the pointer and the keys do into marks.
class AnnotationCanvas : public QWidget {
    Q_OBJECT

public:
    explicit AnnotationCanvas(AnnotationDocument& document);

    /// Adds the mark that is being drawn or typed to the document.
    void commitDraft();
    /// Drops it instead. False when there was none.
    bool discardDraft();

    /// The size at which the screenshot is not reduced.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isTyping() const { return m_draft && m_draft->tool == AnnotationTool::text; }
    /// Device pixels of the view for each pixel of the screenshot.
    qreal zoom() const;
    QRectF pictureRect() const;
    QPointF toImage(QPointF position) const;
    void render();
    void followStyle();
    void placeTextField();

    AnnotationDocument& m_document;
    TextField* m_textField;
    /// The screenshot at the size it is shown, and the same with the document's marks.
    QImage m_reduced;
    QImage m_rendered;
    std::optional<Annotation> m_draft;
};

} // namespace tolva
