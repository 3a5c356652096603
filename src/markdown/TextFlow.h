#pragma once

#include "markdown/MarkdownDocument.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QList>
#include <QRectF>

class QPainter;
class QWidget;

namespace tolva {

class ShapeCache;

/// A passage's text and how it is set.
struct FlowText {
    QStringView text;
    std::span<const InlineSpan> spans;
    QFont font;
    qreal fontSize = 0;
    qreal width = 0;
    /// `Qt::AlignLeft` stands for the side that a line's own script begins on.
    Qt::Alignment alignment = Qt::AlignLeft;
    /// The text begins with `bulletMarker`, beside which its further lines hang.
    bool hasBullet = false;
    /// Code is never wrapped.
    bool isCode = false;
};

/// What `TextFlow::draw` needs beyond the text.
struct FlowColors {
    /// Decides between light and dark.
    const QWidget* widget = nullptr;
    std::span<const Token> tokens;
    TextRange selection;
};

/// Where the lines of one passage lie, from its top left corner.
///
/// Qt shapes a text as a whole and takes more than linear time over a long one. So the text is set in short pieces
/// that each begin at the start of a line, and of these only the place is kept: an answer costs little memory, and
/// growing it sets only its last piece again.
class TextFlow {
public:
    /// Sets whatever is not set yet, or as much of it as `deadline` leaves time for, and at least one piece. False
    /// while some is left: the flow then ends where it has got to.
    bool complete(const FlowText& text, QDeadlineTimer deadline = QDeadlineTimer::Forever);
    /// Forgets all that depended on the text from `offset` on, and returns the height of the lines above that.
    qreal invalidateFrom(qsizetype offset);

    qreal height() const { return m_pieces.empty() ? 0 : m_pieces.back().rect.bottom(); }
    qreal width() const { return m_pieces.empty() ? 0 : m_pieces.back().widestSoFar; }
    /// The offset that setting has got to.
    qsizetype setUpTo() const { return m_pieces.empty() ? 0 : m_pieces.back().next; }
    /// The top of the line that holds `offset`, or the height where that is not set yet.
    qreal topOf(qsizetype offset) const;

    /// The boundary between two characters that is nearest to `point`.
    qsizetype offsetAt(const FlowText& text, QPointF point) const;
    /// The rectangles that cover a range, of those in `area`.
    QList<QRectF> rectsOf(const FlowText& text, TextRange range, const QRectF& area) const;
    /// The rectangle of the character at `offset`.
    QRectF characterRect(const FlowText& text, qsizetype offset) const;
    /// Takes what it shapes from `shapes` where that has it.
    void draw(QPainter& painter, const FlowText& text, const FlowColors& colors, const QRectF& area,
              ShapeCache& shapes) const;

    /// A few wrapped lines, or a stretch of one line of code.
    struct Piece {
        TextRange range;
        /// Where the next piece begins; beyond the text for the last.
        qsizetype next = 0;
        /// The end of the text that decided where this piece ends.
        qsizetype readUpTo = 0;
        QRectF rect;
        qreal widestSoFar = 0;
        bool endsLine = true;
        bool isRightToLeft = false;
        /// No other piece has it, not even one set again in its place: what is shaped of a piece can be kept by it.
        quint64 id = 0;
    };

private:
    bool isComplete(const FlowText& text) const { return !m_pieces.empty() && m_pieces.back().next > text.text.size(); }
    Piece nextPiece(const FlowText& text) const;
    std::span<const Piece> piecesIn(const QRectF& area) const;

    std::vector<Piece> m_pieces;
};

} // namespace tolva
