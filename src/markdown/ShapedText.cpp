#include "markdown/ShapedText.h"

#include "markdown/MarkdownStyle.h"
#include "ui/Painter.h"
#include "ui/Theme.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextBoundaryFinder>

#include <cmath>

namespace tolva {
namespace {

constexpr int spacesPerTab = 4;
constexpr QChar emojiSelector = u'\ufe0f';
constexpr Color selectionFill = DesignTokens::accent.opacity(0.38);
constexpr qreal inlineCodeRadius = 4;
constexpr QMarginsF inlineCodeOutset{3, -1, 3, -1};
/// The sliver that shows a selected line break, and with it a selected empty line.
constexpr qreal lineBreakWidth = 5;
/// More pieces than a tall window shows of running text, and the few that its end goes through between two moves.
constexpr size_t shapesKept = 24;

/// Of spans or tokens in order, those that overlap `range`.
template <class Stretch>
std::span<const Stretch> overlapping(std::span<const Stretch> stretches, TextRange range) {
    const auto first = std::ranges::upper_bound(stretches, range.start, {}, &Stretch::end);
    return {first, std::ranges::lower_bound(first, stretches.end(), range.end, {}, &Stretch::start)};
}

QTextCharFormat formatOf(const InlineStyle& style, const FlowText& text, const QWidget* widget) {
    QFont font = text.font;
    if (style.code) {
        font = Font{text.fontSize * MarkdownStyle::inlineCodeScale, font.weight()}.monospaced();
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    }
    if (style.strong)
        font.setWeight(QFont::Bold);
    font.setItalic(style.emphasis);
    font.setStrikeOut(style.strikethrough);

    QTextCharFormat format;
    format.setFont(font);
    if (!style.link.isEmpty())
        format.setForeground(MarkdownStyle::linkInk.resolve(widget));
    return format;
}

QTextCharFormat inked(const QColor& color) {
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

/// A space beside inline code, widened by what the code's ground takes of it.
QTextCharFormat spaceBesideCode() {
    QTextCharFormat format;
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(inlineCodeOutset.left());
    return format;
}

QTextCharFormat emojiFormat() {
    QTextCharFormat format;
    format.setFontFamilies({emojiFamily});
    // Otherwise Qt hands the selector to another font, which splits a sequence such as a flag or a keycap.
    format.setFontStyleStrategy(QFont::NoFontMerging);
    return format;
}

/// The characters that ask to be drawn as emoji. Qt ignores their selector, and would draw a heart or a warning sign
/// with the text font's own plain glyph.
std::vector<TextRange> selectedEmoji(const QString& text) {
    qsizetype selector = text.indexOf(emojiSelector);
    if (selector < 0)
        return {};
    std::vector<TextRange> ranges;
    QTextBoundaryFinder graphemes{QTextBoundaryFinder::Grapheme, text};
    while (selector >= 0) {
        graphemes.setPosition(selector);
        const qsizetype end = graphemes.toNextBoundary();
        ranges.push_back({graphemes.toPreviousBoundary(), end});
        selector = text.indexOf(emojiSelector, end);
    }
    return ranges;
}

bool hasRightToLeft(const QString& text) {
    return std::ranges::any_of(text, [](QChar character) {
        return character.direction() == QChar::DirR || character.direction() == QChar::DirAL;
    });
}

} // namespace

qreal lineHeightOf(const FlowText& text) {
    return std::round(text.fontSize * MarkdownStyle::lineHeight);
}

ShapedText::ShapedText(const FlowText& text, const TextFlow::Piece& piece, const FlowColors& colors)
    : m_text(text), m_piece(piece), m_colors(colors) {
    auto layout = std::make_shared<QTextLayout>(
        text.text.sliced(piece.range.start, piece.range.end - piece.range.start).toString(), text.font);
    QTextOption option{text.alignment == Qt::AlignLeft && piece.isRightToLeft ? Qt::AlignRight : text.alignment};
    option.setWrapMode(text.isCode ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(piece.isRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (layout->text().contains(u'\t'))
        option.setTabStopDistance(spacesPerTab * QFontMetricsF{text.font}.horizontalAdvance(u' '));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->setFormats(formats(layout->text()));
    breakIntoLines(*layout);
    m_layout = std::move(layout);
}

ShapedText::ShapedText(const FlowText& text, const TextFlow::Piece& piece, const FlowColors& colors,
                       std::shared_ptr<const QTextLayout> lines)
    : m_text(text), m_piece(piece), m_colors(colors), m_layout(std::move(lines)) {}

QList<QTextLayout::FormatRange> ShapedText::formats(const QString& shown) const {
    QList<QTextLayout::FormatRange> formats;
    const auto add = [&](qsizetype start, qsizetype end, const QTextCharFormat& format) {
        start = std::max(start, m_piece.range.start);
        end = std::min(end, m_piece.range.end);
        if (start < end)
            formats.append({int(start - m_piece.range.start), int(end - start), format});
    };
    if (m_text.hasBullet && m_piece.range.start == 0)
        add(0, bulletMarker.size(), inked(Color::secondary.resolve(m_colors.widget)));
    for (const InlineSpan& span : overlapping(m_text.spans, m_piece.range)) {
        add(span.start, span.end, formatOf(span.style, m_text, m_colors.widget));
        for (const qsizetype beside : {span.start - 1, span.end}) {
            if (span.style.code && m_text.text.mid(beside, 1) == u' ')
                add(beside, beside + 1, spaceBesideCode());
        }
    }
    for (const Token& token : overlapping(m_colors.tokens, m_piece.range))
        add(token.start, token.end, inked(colorOf(token.kind)));
    for (const TextRange& emoji : selectedEmoji(shown))
        add(m_piece.range.start + emoji.start, m_piece.range.start + emoji.end, emojiFormat());
    return formats;
}

void ShapedText::breakIntoLines(QTextLayout& layout) const {
    const QFontMetricsF metrics{m_text.font};
    const qreal lineHeight = lineHeightOf(m_text);
    const qreal baseline = std::round((lineHeight + metrics.ascent() - metrics.descent()) / 2);

    std::optional<qreal> hangingIndent;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const bool hangs = m_text.hasBullet && m_piece.range.start + line.textStart() > 0;
        if (hangs && !hangingIndent)
            hangingIndent = metrics.horizontalAdvance(bulletMarker.toString());
        const qreal indent = hangingIndent.value_or(0);
        line.setLineWidth(std::max<qreal>(m_text.width - indent, 1));
        line.setPosition(
            {m_piece.isRightToLeft ? 0 : indent, line.lineNumber() * lineHeight + baseline - line.ascent()});
    }
    layout.endLayout();
}

qsizetype ShapedText::startOfLastLine() const {
    return m_piece.range.start + m_layout->lineAt(lineCount() - 1).textStart();
}

qreal ShapedText::advance() const {
    const QTextLine line = m_layout->lineAt(0);
    return std::max(line.naturalTextWidth(), line.cursorToX(line.textLength()));
}

qsizetype ShapedText::offsetAt(QPointF point) const {
    point -= m_piece.rect.topLeft();
    const int index = std::clamp(int(point.y() / lineHeightOf(m_text)), 0, lineCount() - 1);
    return m_piece.range.start + m_layout->lineAt(index).xToCursor(point.x());
}

QList<QRectF> ShapedText::rectsOf(TextRange range) const {
    const qreal lineHeight = lineHeightOf(m_text);
    const bool isMixed = hasRightToLeft(m_layout->text());
    QList<QRectF> rects;
    for (int index = 0; index < lineCount(); ++index) {
        const QTextLine line = m_layout->lineAt(index);
        const qsizetype lineEnd = line.textStart() + line.textLength();
        const auto from = int(std::clamp<qsizetype>(range.start - m_piece.range.start, line.textStart(), lineEnd));
        const auto to = int(std::clamp<qsizetype>(range.end - m_piece.range.start, line.textStart(), lineEnd));
        if (from >= to)
            continue;
        const auto add = [&](qreal left, qreal right) {
            rects.append(QRectF{left, index * lineHeight, right - left, lineHeight}.translated(m_piece.rect.topLeft()));
        };
        if (!isMixed) {
            add(line.cursorToX(from), line.cursorToX(to));
            continue;
        }
        // Where directions mix, neighbours in the text need not be neighbours on the line.
        for (const QGlyphRun& run : line.glyphRuns(from, to - from))
            add(run.boundingRect().left(), run.boundingRect().right());
    }
    return rects;
}

void ShapedText::draw(QPainter& painter) const {
    Brushwork brushwork{painter, m_colors.widget};
    for (const InlineSpan& span : overlapping(m_text.spans, m_piece.range)) {
        if (!span.style.code)
            continue;
        for (const QRectF& rect : rectsOf({span.start, span.end}))
            brushwork.fillRounded(rect + inlineCodeOutset, inlineCodeRadius, DesignTokens::controlFill);
    }

    if (const TextRange selection = m_colors.selection; !selection.isEmpty()) {
        QRegion selected;
        for (const QRectF& rect : rectsOf(selection))
            selected += rect.toRect();
        if (m_piece.range.isEmpty() && selection.start <= m_piece.range.start && m_piece.range.start < selection.end)
            selected += QRectF{m_piece.rect.topLeft(), QSizeF{lineBreakWidth, lineHeightOf(m_text)}}.toRect();
        for (const QRect& rect : selected)
            painter.fillRect(rect, selectionFill.resolve(m_colors.widget));
    }

    painter.setPen((m_text.isCode ? MarkdownStyle::codeInk : DesignTokens::ink).resolve(m_colors.widget));
    m_layout->draw(&painter, m_piece.rect.topLeft());
}

ShapedText ShapeCache::shaped(const FlowText& text, const TextFlow::Piece& piece, const FlowColors& colors) {
    // All else that goes into the shape, the text, its marks and the colours of code, comes with the piece: where that
    // changes, the piece is set again and has another id.
    const bool isDark = Theme::isDark(colors.widget);
    const auto kept = std::ranges::find_if(
        m_entries, [&](const Entry& entry) { return entry.piece == piece.id && entry.isDark == isDark; });
    if (kept != m_entries.end()) {
        std::rotate(m_entries.begin(), kept, kept + 1);
        return {text, piece, colors, m_entries.front().lines};
    }
    ShapedText shaped{text, piece, colors};
    if (m_entries.size() == shapesKept)
        m_entries.pop_back();
    m_entries.insert(m_entries.begin(), {piece.id, isDark, shaped.m_layout});
    return shaped;
}

} // namespace tolva
