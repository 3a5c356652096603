#pragma once

#include "markdown/TextFlow.h"

#include <QTextLayout>

#include <memory>

namespace tolva {

/// The height of every line of a text.
qreal lineHeightOf(const FlowText& text);

/// One piece of a `TextFlow`, shaped and broken into lines for as long as it is measured or drawn; a `ShapeCache`
/// keeps the lines of those drawn last. Offsets and places are those of the flow.
class ShapedText {
public:
    ShapedText(const FlowText& text, const TextFlow::Piece& piece, const FlowColors& colors = {});

    int lineCount() const { return m_layout->lineCount(); }
    qsizetype startOfLastLine() const;
    /// How far the first line reaches, with the spaces at its end.
    qreal advance() const;

    qsizetype offsetAt(QPointF point) const;
    QList<QRectF> rectsOf(TextRange range) const;
    void draw(QPainter& painter) const;

private:
    friend class ShapeCache;

    /// With the lines that another one of the same piece, in the same appearance, has made.
    ShapedText(const FlowText& text, const TextFlow::Piece& piece, const FlowColors& colors,
               std::shared_ptr<const QTextLayout> lines);

    QList<QTextLayout::FormatRange> formats(const QString& shown) const;
    void breakIntoLines(QTextLayout& layout) const;

    const FlowText& m_text;
    TextFlow::Piece m_piece;
    FlowColors m_colors;
    std::shared_ptr<const QTextLayout> m_layout;
};

/// The pieces that a view drew last, shaped. While an answer grows at the end of a scroll view, each new line moves
/// it, and all that is in sight is drawn again: of that, only the last piece has changed.
class ShapeCache {
public:
    /// The piece, shaped in the appearance of `colors.widget`, as it was last drawn or else anew.
    ShapedText shaped(const FlowText& text, const TextFlow::Piece& piece, const FlowColors& colors);

private:
    struct Entry {
        quint64 piece = 0;
        bool isDark = false;
        std::shared_ptr<const QTextLayout> lines;
    };

    /// The most recently drawn first.
    std::vector<Entry> m_entries;
};

} // namespace tolva
