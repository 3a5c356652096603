#include "ui/Label.h"

#include "ui/Painter.h"

#include <QStyle>
#include <QTextLayout>
#include <QtMath>

namespace tolva {
namespace {

/// More than any screen shows on a line. Measuring stops there, so a huge text in a short label costs nothing.
constexpr qsizetype longestLine = 1000;
constexpr int narrowestWidth = 24;
/// The widths that a label keeps its lines for: a pane is laid out at its final width and at a few on the way there.
constexpr qsizetype rememberedWidths = 4;

bool isDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

/// Lays `text` out with each digit centred in a cell as wide as the widest digit and returns its width. With a
/// painter, it draws the text on the given baseline as well.
qreal layOutDigitCells(const QFontMetricsF& metrics, const QString& text, QPainter* painter = nullptr,
                       QPointF baseline = {}) {
    qreal cell = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        cell = qMax(cell, metrics.horizontalAdvance(QChar(digit)));
    qreal x = 0;
    const auto draw = [&](const QString& piece, qreal advance, qreal width) {
        if (painter)
            painter->drawText(baseline + QPointF{x + (width - advance) / 2, 0}, piece);
        x += width;
    };
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !isDigit(text[at]))
            continue;
        const QString between = text.mid(start, at - start);
        const qreal advance = metrics.horizontalAdvance(between);
        draw(between, advance, advance);
        if (at < text.size())
            draw(text[at], metrics.horizontalAdvance(text[at]), cell);
        start = at + 1;
    }
    return x;
}

/// One line laid out as `QPainter::drawText` lays it out in a rectangle, shaped once and kept for drawing again.
std::shared_ptr<QTextLayout> shapedLine(const QString& text, const QFont& font) {
    // As wide as `drawText` leaves a line that it does not wrap.
    constexpr qreal unwrapped = 0x01000000;
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option{Qt::AlignLeft};
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    if (QTextLine line = layout->createLine(); line.isValid()) {
        line.setLineWidth(unwrapped);
        line.setPosition({0, 0});
    }
    layout->endLayout();
    return layout;
}

/// Draws a line from `shapedLine` where `QPainter::drawText` would draw its text with `alignment`.
void drawShapedLine(QPainter& painter, const QTextLayout& layout, const QRect& rect, Qt::Alignment alignment) {
    if (layout.lineCount() == 0)
        return;
    const QTextLine line = layout.lineAt(0);
    const qreal height = line.ascent() + line.descent();
    const qreal y = alignment & Qt::AlignBottom    ? rect.height() - height
                    : alignment & Qt::AlignVCenter ? (rect.height() - height) / 2
                                                   : 0;
    const qreal advance = line.horizontalAdvance();
    const qreal x = alignment & Qt::AlignRight     ? rect.width() - advance
                    : alignment & Qt::AlignHCenter ? (rect.width() - advance) / 2
                                                   : 0;
    line.draw(&painter, QPointF{rect.x() + x, rect.y() + y});
}

} // namespace

Label::Label(const QString& text, const QFont& font, std::optional<Color> color) : m_color(color) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFont(font);
    setText(text);
}

Label* Label::textFont(const QFont& font) {
    setFont(font);
    return this;
}

Label* Label::color(std::optional<Color> color) {
    m_color = color;
    update();
    return this;
}

Label* Label::lineLimit(int lines) {
    m_lineLimit = qMax(1, lines);
    return remeasured();
}

Label* Label::lineSpacing(int extra) {
    m_lineSpacing = extra;
    return remeasured();
}

Label* Label::truncation(Qt::TextElideMode mode) {
    m_truncation = mode;
    return remeasured();
}

Label* Label::centered() {
    setAlignment(Qt::AlignCenter);
    return this;
}

Label* Label::monospacedDigits() {
    m_hasMonospacedDigits = true;
    return remeasured();
}

Label* Label::selectable() {
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setCursor(Qt::IBeamCursor);
    return wraps();
}

Label* Label::remeasured() {
    m_measures = {};
    updateGeometry();
    update();
    return this;
}

QString Label::drawnText() const {
    QString drawn = text().left(longestLine * m_lineLimit);
    return drawn.remove(u'\r')
        .replace(u'\t', u' ')
        .replace(u'\n', m_lineLimit > 1 ? QChar::LineSeparator : QChar::Space);
}

Label::Measures& Label::measures() const {
    // `QLabel::setText` cannot be overridden, so a change of the text is seen here.
    if (m_measures.text != text() || m_measures.font != font())
        m_measures = {text(), font()};
    return m_measures;
}

QStringList Label::linesFor(int width) const {
    Measures& known = measures();
    for (const auto& [measured, lines] : std::as_const(known.linesByWidth)) {
        if (measured == width)
            return lines;
    }
    QStringList lines = layOutLines(width);
    if (known.linesByWidth.size() == rememberedWidths)
        known.linesByWidth.removeFirst();
    known.linesByWidth.append({width, lines});
    return lines;
}

QStringList Label::layOutLines(int width) const {
    const QString whole = drawnText();
    QStringList lines;
    qsizetype position = 0;
    if (m_lineLimit > 1) {
        QTextLayout& layout = wrapping();
        layout.clearLayout();
        while (position < whole.size() && lines.size() < m_lineLimit - 1) {
            QTextLine line = layout.createLine();
            line.setLineWidth(width);
            QString piece = whole.mid(position, line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines.append(piece);
            position += line.textLength();
        }
    }
    if (position < whole.size()) {
        const QString rest = whole.mid(position).replace(QChar::LineSeparator, u' ');
        // Most texts fit, and eliding one would shape it again only to find that.
        const bool fits = position == 0 && isOneShapedLine(whole) && sizeHint().width() <= width;
        lines.append(fits ? rest : QFontMetricsF(font()).elidedText(rest, m_truncation, width));
    }
    return lines;
}

const std::vector<std::shared_ptr<QTextLayout>>& Label::shapedLines(const QStringList& lines, const QFont& font) const {
    Measures& known = measures();
    if (known.drawnLines != lines || known.drawnFont != font) {
        known.shapedLines.clear();
        for (const QString& line : lines) {
            const bool isMeasured = known.line && font == known.font && line == known.line->text();
            known.shapedLines.push_back(isMeasured ? known.line : shapedLine(line, font));
        }
        known.drawnLines = lines;
        known.drawnFont = font;
    }
    return known.shapedLines;
}

QTextLayout& Label::wrapping() const {
    Measures& known = measures();
    if (!known.wrapping) {
        known.wrapping = std::make_unique<QTextLayout>(drawnText(), font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        known.wrapping->setTextOption(option);
        // The text is shaped for the first line and the glyphs are kept while the layout stays open, so breaking it
        // at another width is quick.
        known.wrapping->beginLayout();
    }
    return *known.wrapping;
}

int Label::heightOfLines(qsizetype count) const {
    return int(qMax<qsizetype>(1, count)) * (fontMetrics().height() + m_lineSpacing) - m_lineSpacing;
}

QSize Label::sizeHint() const {
    Measures& known = measures();
    if (!known.sizeHint)
        known.sizeHint = measuredSize();
    return *known.sizeHint;
}

QSize Label::measuredSize() const {
    const QFontMetricsF metrics(font());
    if (m_hasMonospacedDigits)
        return {qCeil(layOutDigitCells(metrics, drawnText())), heightOfLines(1)};
    const QString drawn = drawnText();
    if (isOneShapedLine(drawn)) {
        Measures& known = measures();
        known.line = shapedLine(drawn, font());
        const qreal advance = known.line->lineCount() > 0 ? known.line->lineAt(0).horizontalAdvance() : 0;
        return {qCeil(advance), heightOfLines(1)};
    }
    const QStringList paragraphs = drawn.split(QChar::LineSeparator);
    const qsizetype count = qMin<qsizetype>(paragraphs.size(), m_lineLimit);
    qreal width = 0;
    for (const QString& paragraph : paragraphs.first(count))
        width = qMax(width, metrics.horizontalAdvance(paragraph.left(longestLine)));
    // The extra pixel is for a last letter that overhangs its advance, which would otherwise wrap.
    return {qCeil(width) + (m_lineLimit > 1 ? 1 : 0), heightOfLines(count)};
}

// A text with a separator of length variants is left to the metrics, which stop at it where a shaped line does not.
bool Label::isOneShapedLine(const QString& drawn) const {
    return m_lineLimit == 1 && !m_hasMonospacedDigits && !drawn.contains(QChar::LineSeparator) &&
           !drawn.contains(u'\x9c');
}

QSize Label::minimumSizeHint() const {
    return {qMin(narrowestWidth, sizeHint().width()), heightOfLines(1)};
}

int Label::heightForWidth(int width) const {
    return isSelectable() ? QLabel::heightForWidth(width) : heightOfLines(linesFor(width).size());
}

void Label::paintEvent(QPaintEvent* event) {
    const QColor ink = (m_color ? *m_color : inheritedForeground(this)).resolve(this);
    if (isSelectable()) {
        if (QPalette colors = palette(); colors.color(foregroundRole()) != ink) {
            colors.setColor(foregroundRole(), ink);
            setPalette(colors);
        }
        QLabel::paintEvent(event);
        return;
    }

    QPainter painter(this);
    painter.setPen(ink);
    if (m_hasMonospacedDigits) {
        const QFontMetricsF metrics(font());
        const QString text = drawnText();
        const qreal spare = width() - layOutDigitCells(metrics, text);
        const Qt::Alignment horizontal =
            QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
        const qreal left = horizontal & Qt::AlignHCenter ? spare / 2 : horizontal & Qt::AlignRight ? spare : 0;
        const qreal top = (height() - heightOfLines(1)) / 2;
        layOutDigitCells(metrics, text, &painter, {left, top + metrics.ascent()});
        return;
    }
    const QStringList lines = linesFor(width());
    QRect line(0, (height() - heightOfLines(lines.size())) / 2, width(), heightOfLines(1));
    if (painter.layoutDirection() == Qt::RightToLeft) {
        for (const QString& text : lines) {
            painter.drawText(line, int(alignment()) | Qt::TextSingleLine | Qt::TextDontClip, text);
            line.translate(0, line.height() + m_lineSpacing);
        }
        return;
    }
    for (const auto& shaped : shapedLines(lines, painter.font())) {
        drawShapedLine(painter, *shaped, line, alignment());
        line.translate(0, line.height() + m_lineSpacing);
    }
}

} // namespace tolva
