#pragma once

#include "markdown/TextFlow.h"

#include <QTextLayout>

namespace tolva {

/// The height of every line of a text.
qreal lineHeightOf(const FlowText& text);

/// One piece of a `TextFlow`, shaped and broken into lines for as long as it is measured or drawn.
/// Offsets and places are those of the flow.
class ShapedText {
public:
    ShapedText(const FlowText& text, const TextFlow::Piece& piece, const FlowColors& colors = {});

    int lineCount() const { return m_layout.lineCount(); }
    qsizetype startOfLastLine() const;
    /// How far the first line reaches, with the spaces at its end.
    qreal advance() const;

    qsizetype offsetAt(QPointF point) const;
    QList<QRectF> rectsOf(TextRange range) const;
    void draw(QPainter& painter) const;

private:
    QList<QTextLayout::FormatRange> formats() const;
    void breakIntoLines();

    const FlowText& m_text;
    TextFlow::Piece m_piece;
    FlowColors m_colors;
    QTextLayout m_layout;
};

} // namespace tolva
