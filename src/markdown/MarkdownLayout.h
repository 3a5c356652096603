#pragma once

#include "markdown/TextFlow.h"

#include <QHash>

namespace tolva {

/// How far each code block or table is scrolled sideways, by block.
using ScrollOffsets = QHash<size_t, qreal>;

/// Where the passages of a document lie at one width.
class MarkdownLayout {
public:
    /// The place of one passage.
    struct Box {
        /// The band that it lies in: its own lines, its table row or its code block.
        qreal top = 0;
        qreal bottom = 0;
        TextFlow flow;
    };

    /// A code block or a table.
    struct Frame {
        MarkdownBlock::Kind kind;
        size_t block = 0;
        QRectF rect;
        qreal contentWidth = 0;
        qreal scrollOffset = 0;

        qreal overflow() const { return std::max<qreal>(contentWidth - rect.width(), 0); }
    };

    /// The document and the offsets must outlive the layout.
    MarkdownLayout(const MarkdownDocument& document, const ScrollOffsets& offsets, const QFont& font, int width);

    /// Forgets what a change of the document affects, and returns the y above which nothing will look different.
    qreal invalidate(MarkdownDocument::Change change);
    /// Places what is not placed yet, or as much of it as `deadline` leaves time for. Everything below is valid only
    /// after this, and while it says false, describes a document that ends where the placing has got to.
    bool complete(QDeadlineTimer deadline = QDeadlineTimer::Forever);
    bool isComplete() const { return m_placed == m_document.passages().size(); }

    const MarkdownDocument& document() const { return m_document; }
    int width() const { return m_width; }
    qreal height() const;
    /// The height that it will have once complete, as `whole`, a complete layout at another width, suggests: what is
    /// not placed yet takes as much height as it takes there.
    qreal heightJudgedBy(const MarkdownLayout& whole) const;
    /// Whether a passage has its place yet: it has, as soon as its band is being placed.
    bool hasPlaced(size_t passage) const { return passage < m_boxes.size(); }

    /// The indices of the passages whose bands reach into the given heights.
    std::pair<size_t, size_t> passagesBetween(qreal top, qreal bottom) const;
    /// Only of a passage that `hasPlaced`.
    const Box& box(size_t passage) const { return m_boxes[passage]; }
    FlowText flowText(size_t passage) const;
    /// The top left corner of a passage's text, as it is scrolled now.
    QPointF textOrigin(size_t passage) const;
    /// Nothing for running text.
    std::optional<Frame> frameOf(size_t passage) const;
    std::vector<Frame> framesBetween(qreal top, qreal bottom) const;

    /// The offset in the document's text that is nearest to `point`.
    qsizetype offsetAt(QPointF point) const;
    QRectF characterRect(qsizetype offset) const;
    /// The address of the link under `point`, if there is one.
    QString linkAt(QPointF point) const;

private:
    qreal topOf(size_t passage) const;
    /// The top of the line that holds `offset`, or the height where that is not placed yet.
    qreal topOfText(qsizetype offset) const;
    /// Places the passages of one band, which ends before `end`. False when time ran out first.
    bool placeBand(size_t first, size_t end, QDeadlineTimer deadline);
    qreal columnWidth(size_t block) const;
    size_t passageNear(QPointF point) const;

    const MarkdownDocument& m_document;
    const ScrollOffsets& m_scrollOffsets;
    QFont m_font;
    qreal m_fontSize;
    int m_width;
    /// Up to the band that is being placed.
    std::vector<Box> m_boxes;
    /// The passages before this one are placed for good.
    size_t m_placed = 0;
};

} // namespace tolva
