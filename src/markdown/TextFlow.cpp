#include "markdown/TextFlow.h"

#include "markdown/ShapedText.h"

#include <QFontMetricsF>

#include <algorithm>
#include <atomic>

namespace tolva {
namespace {

constexpr qsizetype longestPiece = 512;
/// No ASCII character of any style is wider, in multiples of the font size.
constexpr qreal widestAsciiCharacter = 1.1;

quint64 newPieceId() {
    static std::atomic<quint64> last{0};
    return ++last;
}

bool isPrintableAscii(QStringView text) {
    return std::ranges::all_of(text, [](QChar character) { return character >= u' ' && character <= u'~'; });
}

/// The line that begins at `start`, or as much of it as a piece takes.
TextFlow::Piece cutPiece(QStringView text, qsizetype start) {
    QStringView window = text.mid(start, longestPiece);
    const qsizetype lineEnd = window.indexOf(u'\n');
    const bool endsLine = lineEnd >= 0 || start + window.size() == text.size();
    if (lineEnd >= 0)
        window.truncate(lineEnd);
    const qsizetype readUpTo = start + window.size() + 1;
    if (endsLine ? window.endsWith(u'\r') : window.back().isHighSurrogate())
        window.chop(1);
    const qsizetype end = start + window.size();
    return {.range = {start, end}, .next = endsLine ? readUpTo : end, .readUpTo = readUpTo, .endsLine = endsLine};
}

} // namespace

bool TextFlow::complete(const FlowText& text, QDeadlineTimer deadline) {
    while (!isComplete(text)) {
        m_pieces.push_back(nextPiece(text));
        if (deadline.hasExpired())
            return isComplete(text);
    }
    return true;
}

TextFlow::Piece TextFlow::nextPiece(const FlowText& text) const {
    const Piece previous = m_pieces.empty() ? Piece{} : m_pieces.back();
    Piece piece = cutPiece(text.text, previous.next);
    const QStringView content = text.text.sliced(piece.range.start, piece.range.end - piece.range.start);
    piece.rect = {0, height(), text.width, lineHeightOf(text)};

    if (text.isCode) {
        if (!previous.endsLine)
            piece.rect.moveTopLeft(previous.rect.topRight());
        piece.rect.setWidth(isPrintableAscii(content)
                                ? qreal(content.size()) * QFontMetricsF{text.font}.horizontalAdvance(u'0')
                                : ShapedText{text, piece}.advance());
    } else {
        piece.isRightToLeft = previous.endsLine ? content.isRightToLeft() : previous.isRightToLeft;
        const bool surelyFits = qreal(content.size()) * text.fontSize * widestAsciiCharacter <= text.width &&
                                isPrintableAscii(content.mid(text.hasBullet && m_pieces.empty() ? 1 : 0));
        if (!surelyFits) {
            const ShapedText shaped{text, piece};
            int lines = shaped.lineCount();
            // The last line of a piece that was cut short may take more words: it begins the next piece instead.
            if (!piece.endsLine && lines > 1) {
                piece.range.end = piece.next = shaped.startOfLastLine();
                --lines;
            }
            piece.rect.setHeight(lines * lineHeightOf(text));
        }
    }
    piece.widestSoFar = std::max(previous.widestSoFar, piece.rect.right());
    piece.id = newPieceId();
    return piece;
}

qreal TextFlow::invalidateFrom(qsizetype offset) {
    const auto stale = std::ranges::upper_bound(m_pieces, offset, {}, &Piece::readUpTo);
    const qreal top = stale == m_pieces.end() ? height() : stale->rect.top();
    m_pieces.erase(stale, m_pieces.end());
    return top;
}

qreal TextFlow::topOf(qsizetype offset) const {
    const auto piece = std::ranges::upper_bound(m_pieces, offset, {}, &Piece::next);
    return piece == m_pieces.end() ? height() : piece->rect.top();
}

std::span<const TextFlow::Piece> TextFlow::piecesIn(const QRectF& area) const {
    const auto first = std::ranges::partition_point(m_pieces, [&](auto& p) { return p.rect.bottom() <= area.top(); });
    return {first, std::partition_point(first, m_pieces.end(), [&](auto& p) { return p.rect.top() < area.bottom(); })};
}

qsizetype TextFlow::offsetAt(const FlowText& text, QPointF point) const {
    point.setY(std::clamp<qreal>(point.y(), 0, height() - 1));
    const auto pieces = piecesIn({point, QSizeF{0, 0.5}});
    const auto piece = std::ranges::find_if(pieces, [&](const Piece& candidate) {
        return !text.isCode || candidate.endsLine || point.x() < candidate.rect.right();
    });
    return ShapedText{text, *piece}.offsetAt(point);
}

QRectF TextFlow::characterRect(const FlowText& text, qsizetype offset) const {
    const auto piece = std::ranges::upper_bound(m_pieces, offset, {}, &Piece::next);
    if (piece == m_pieces.end())
        return {};
    return ShapedText{text, *piece}.rectsOf({offset, offset + 1}).value(0);
}

QList<QRectF> TextFlow::rectsOf(const FlowText& text, TextRange range, const QRectF& area) const {
    QList<QRectF> rects;
    for (const Piece& piece : piecesIn(area))
        rects += ShapedText{text, piece}.rectsOf(range);
    return rects;
}

void TextFlow::draw(QPainter& painter, const FlowText& text, const FlowColors& colors, const QRectF& area,
                    ShapeCache& shapes) const {
    for (const Piece& piece : piecesIn(area)) {
        if (piece.rect.left() <= area.right() && piece.rect.right() >= area.left())
            shapes.shaped(text, piece, colors).draw(painter);
    }
}

} // namespace tolva
