#include "ui/SelectableText.h"

#include <QScrollBar>
#include <QTextLayout>
#include <QtMath>

namespace tolva {
namespace {

/// More than any screen shows on a line.
constexpr qsizetype longestLine = 1000;
constexpr qreal selectionOpacity = 0.25;

/// Qt looks for the end of such a word anew on each line, which takes seconds.
bool hasEndlessWord(const QString& text) {
    qsizetype length = 0;
    return std::ranges::any_of(text, [&](QChar character) {
        length = character.isSpace() ? 0 : length + 1;
        return length > longestLine;
    });
}

} // namespace

SelectableText::SelectableText(QString text, const QFont& font, int lineSpacing)
    : m_text(std::move(text)), m_lineSpacing(lineSpacing) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setFont(font);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setLineWrapMode(FixedPixelWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::IBeamCursor);
    document()->setDocumentMargin(0);
    // With nothing to scroll, the wheel goes to the view around it.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, bar, [bar] { bar->setMaximum(0); });
}

SelectableText* SelectableText::content(const QString& text) {
    return std::exchange(m_text, text) == text ? this : invalidated();
}

SelectableText* SelectableText::lineLimit(std::optional<int> lines) {
    return std::exchange(m_lineLimit, lines) == lines ? this : invalidated();
}

SelectableText* SelectableText::invalidated() {
    m_laidOutWidth.reset();
    updateGeometry();
    viewport()->update();
    return this;
}

int SelectableText::heightForWidth(int width) const {
    const_cast<SelectableText*>(this)->layOutFor(width);
    return qMax(fontMetrics().height(), qCeil(document()->size().height()) - m_lineSpacing);
}

QString SelectableText::textFor(int width) const {
    if (!m_lineLimit)
        return m_text;
    QString start = m_text.left(longestLine * *m_lineLimit).replace("\r\n", "\n");
    start.replace(u'\r', u'\n').replace(QChar::ParagraphSeparator, u'\n');
    QTextLayout layout{QString{start}.replace(u'\n', QChar::LineSeparator), font()};
    layout.setTextOption(document()->defaultTextOption());
    layout.beginLayout();
    for (int count = 0; count < *m_lineLimit; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
    }
    layout.endLayout();

    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    const bool hasMore = !start.mid(last.textStart() + last.textLength()).trimmed().isEmpty();
    QString lastLine = start.mid(last.textStart(), last.textLength());
    while (!lastLine.isEmpty() && lastLine.back().isSpace())
        lastLine.chop(1);
    if (hasMore)
        lastLine = QFontMetricsF{font()}.elidedText(lastLine + "…", Qt::ElideRight, width);
    return start.left(last.textStart()) + lastLine;
}

void SelectableText::layOutFor(int width) {
    if (std::exchange(m_laidOutWidth, width) == width)
        return;
    setWordWrapMode(hasEndlessWord(m_text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setLineWrapColumnOrWidth(width);
    if (const QString text = textFor(width); std::exchange(m_shownText, text) != text) {
        QTextBlockFormat format;
        format.setLineHeight(m_lineSpacing, QTextBlockFormat::LineDistanceHeight);
        clear();
        QTextCursor cursor{document()};
        cursor.setBlockFormat(format);
        cursor.insertText(text);
    }
}

void SelectableText::paintEvent(QPaintEvent* event) {
    layOutFor(width());
    const Color ink = inheritedForeground(this);
    if (QPalette colors = palette(); colors.color(QPalette::Highlight) != ink.opacity(selectionOpacity).resolve(this)) {
        colors.setColor(QPalette::Text, ink.resolve(this));
        colors.setColor(QPalette::HighlightedText, ink.resolve(this));
        colors.setColor(QPalette::Highlight, ink.opacity(selectionOpacity).resolve(this));
        setPalette(colors);
    }
    QTextEdit::paintEvent(event);
}

} // namespace tolva
