#include "markdown/MarkdownLayout.h"

#include "markdown/MarkdownStyle.h"

#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace tolva {
namespace {

using namespace MarkdownStyle;
using Kind = MarkdownBlock::Kind;

bool isFramed(Kind kind) {
    return kind == Kind::table || kind == Kind::codeFence;
}

qreal insetAbove(Kind kind) {
    return (isFramed(kind) ? verticalInset : 0) + (kind == Kind::codeFence ? codeHeaderHeight : 0);
}

qreal spaceBelow(Kind kind) {
    return kind == Kind::table ? spaceBelowTable : 0;
}

Qt::Alignment toQt(MarkdownTable::ColumnAlignment alignment) {
    switch (alignment) {
    case MarkdownTable::ColumnAlignment::leading: return Qt::AlignLeft;
    case MarkdownTable::ColumnAlignment::center: return Qt::AlignHCenter;
    case MarkdownTable::ColumnAlignment::trailing: return Qt::AlignRight;
    }
    Q_UNREACHABLE();
}

} // namespace

MarkdownLayout::MarkdownLayout(const MarkdownDocument& document, const ScrollOffsets& offsets, const QFont& font,
                               int width)
    : m_document(document), m_scrollOffsets(offsets), m_font(font),
      m_fontSize(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo{font}.pixelSize()), m_width(width) {}

qreal MarkdownLayout::invalidate(MarkdownDocument::Change change) {
    const std::vector<Passage>& passages = m_document.passages();
    const bool keepsLines = change.offset > 0 && change.passage < m_boxes.size();
    m_boxes.resize(std::min(m_boxes.size(), change.passage + (keepsLines ? 1 : 0)));
    if (m_boxes.empty()) {
        m_placed = 0;
        return 0;
    }

    // The last band is placed again, as a row may have gained or lost cells.
    const size_t last = m_boxes.size() - 1;
    m_placed = std::min(m_placed, last - static_cast<size_t>(passages[last].column));
    Box& box = m_boxes.back();
    if (keepsLines)
        return box.top + insetAbove(passages[last].kind) + box.flow.invalidateFrom(change.offset);
    // A frame that grows loses its lower corners.
    return isFramed(passages[last].kind) ? box.bottom - verticalInset : box.bottom;
}

bool MarkdownLayout::complete(QDeadlineTimer deadline) {
    const std::vector<Passage>& passages = m_document.passages();
    while (m_placed < passages.size()) {
        size_t end = m_placed + 1;
        while (end < passages.size() && passages[end].column > 0)
            ++end;
        m_boxes.resize(std::max(m_boxes.size(), end));
        if (!placeBand(m_placed, end, deadline))
            return false;
        m_placed = end;
        if (deadline.hasExpired() && m_placed < passages.size())
            return false;
    }
    return true;
}

bool MarkdownLayout::placeBand(size_t first, size_t end, QDeadlineTimer deadline) {
    const std::vector<Passage>& passages = m_document.passages();
    bool isPlaced = true;
    qreal textHeight = 0;
    for (size_t index = first; index < end; ++index) {
        isPlaced = m_boxes[index].flow.complete(flowText(index), deadline) && isPlaced;
        textHeight = std::max(textHeight, m_boxes[index].flow.height());
    }

    const Kind kind = passages[first].kind;
    const qreal top = topOf(first);
    for (size_t index = first; index < end; ++index) {
        m_boxes[index].top = top;
        m_boxes[index].bottom = top + insetAbove(kind) + textHeight + (isFramed(kind) ? verticalInset : 0);
    }
    return isPlaced;
}

qreal MarkdownLayout::topOf(size_t index) const {
    if (index == 0)
        return 0;
    const Passage& passage = m_document.passages()[index];
    const Passage& previous = m_document.passages()[index - 1];
    const qreal bottom = m_boxes[index - 1].bottom;
    if (passage.block == previous.block)
        return bottom;
    if (isFramed(passage.kind) || isFramed(previous.kind))
        return bottom + spaceBelow(previous.kind) + segmentSpacing;
    return passage.kind == Kind::bullet ? bottom : bottom + std::floor(m_fontSize * blankLineHeight);
}

qreal MarkdownLayout::height() const {
    return m_boxes.empty() ? 0 : m_boxes.back().bottom + spaceBelow(m_document.passages()[m_boxes.size() - 1].kind);
}

qreal MarkdownLayout::heightJudgedBy(const MarkdownLayout& whole) const {
    if (isComplete())
        return height();
    // As far as the first passage of the band that is being placed, if one is.
    const qsizetype placed = m_placed < m_boxes.size() ? m_boxes[m_placed].flow.setUpTo() : 0;
    const qsizetype reached = m_document.passages()[m_placed].start + placed;
    return height() + std::max<qreal>(whole.height() - whole.topOfText(reached), 0);
}

qreal MarkdownLayout::topOfText(qsizetype offset) const {
    const size_t index = m_document.passageAt(offset);
    if (index >= m_boxes.size())
        return height();
    const Passage& passage = m_document.passages()[index];
    return m_boxes[index].top + insetAbove(passage.kind) + m_boxes[index].flow.topOf(offset - passage.start);
}

qreal MarkdownLayout::columnWidth(size_t block) const {
    const auto columns = qreal(m_document.block(block).table.headers.size());
    return std::max((m_width - 2 * tableBorderWidth) / columns, narrowestColumn);
}

FlowText MarkdownLayout::flowText(size_t index) const {
    const Passage& passage = m_document.passages()[index];
    const MarkdownBlock& block = m_document.block(passage.block);
    FlowText text{m_document.textOf(passage), passage.spans, m_font, m_fontSize, qreal(m_width)};
    switch (passage.kind) {
    case Kind::paragraph: break;
    case Kind::bullet: text.hasBullet = passage.part == 0; break;
    case Kind::heading:
        text.fontSize = headingSizes[std::min(static_cast<size_t>(block.level), headingSizes.size()) - 1];
        text.font = Font{text.fontSize}.semibold();
        break;
    case Kind::table:
        text.width = columnWidth(passage.block) - 2 * horizontalInset;
        text.alignment = toQt(block.table.alignments[static_cast<size_t>(passage.column)]);
        if (passage.part == 0)
            text.font.setWeight(QFont::DemiBold);
        break;
    case Kind::codeFence:
        text.isCode = true;
        text.fontSize = codeFont.size;
        text.font = codeFont;
        // Without ligatures, "!=" and "->" read as they were typed.
        text.font.setStyleStrategy(QFont::StyleStrategy(text.font.styleStrategy() | QFont::PreferNoShaping));
        break;
    }
    return text;
}

QPointF MarkdownLayout::textOrigin(size_t index) const {
    const Passage& passage = m_document.passages()[index];
    const qreal y = m_boxes[index].top + insetAbove(passage.kind);
    const auto frame = frameOf(index);
    if (!frame)
        return {0, y};
    const qreal cellLeft =
        passage.kind == Kind::table ? tableBorderWidth + qreal(passage.column) * columnWidth(passage.block) : 0;
    return {std::round(cellLeft + horizontalInset - frame->scrollOffset), y};
}

std::optional<MarkdownLayout::Frame> MarkdownLayout::frameOf(size_t index) const {
    const std::vector<Passage>& passages = m_document.passages();
    const Passage& passage = passages[index];
    if (!isFramed(passage.kind))
        return std::nullopt;

    const auto members = std::ranges::equal_range(passages, passage.block, {}, &Passage::block);
    const qreal top = m_boxes[static_cast<size_t>(members.begin() - passages.begin())].top;
    const size_t last = std::min(static_cast<size_t>(members.end() - passages.begin()), m_boxes.size()) - 1;
    const qreal bottom = m_boxes[last].bottom;
    const auto columns = qreal(m_document.block(passage.block).table.headers.size());
    const qreal contentWidth = passage.kind == Kind::table ? columns * columnWidth(passage.block) + 2 * tableBorderWidth
                                                           : m_boxes[index].flow.width() + 2 * horizontalInset;
    Frame frame{passage.kind, passage.block, {0, top, qreal(m_width), bottom - top}, std::round(contentWidth)};
    frame.scrollOffset = std::min(m_scrollOffsets.value(passage.block), frame.overflow());
    return frame;
}

std::pair<size_t, size_t> MarkdownLayout::passagesBetween(qreal top, qreal bottom) const {
    const auto first = std::ranges::upper_bound(m_boxes, top, {}, &Box::bottom);
    const auto last = std::ranges::upper_bound(first, m_boxes.end(), bottom, {}, &Box::top);
    return {first - m_boxes.begin(), last - m_boxes.begin()};
}

std::vector<MarkdownLayout::Frame> MarkdownLayout::framesBetween(qreal top, qreal bottom) const {
    std::vector<Frame> frames;
    for (auto [index, end] = passagesBetween(top, bottom); index < end; ++index) {
        if (!frames.empty() && frames.back().block == m_document.passages()[index].block)
            continue;
        if (const auto frame = frameOf(index))
            frames.push_back(*frame);
    }
    return frames;
}

size_t MarkdownLayout::passageNear(QPointF point) const {
    auto [index, end] = passagesBetween(point.y(), point.y());
    while (index + 1 < end && point.x() >= textOrigin(index + 1).x() - horizontalInset)
        ++index;
    return index;
}

qsizetype MarkdownLayout::offsetAt(QPointF point) const {
    const size_t index = passageNear(point);
    if (index == m_boxes.size())
        return m_document.text().size();
    const qsizetype start = m_document.passages()[index].start;
    if (point.y() < m_boxes[index].top)
        return start;
    return start + m_boxes[index].flow.offsetAt(flowText(index), point - textOrigin(index));
}

QRectF MarkdownLayout::characterRect(qsizetype offset) const {
    if (m_boxes.empty())
        return {};
    const size_t index = m_document.passageAt(offset);
    if (index >= m_boxes.size())
        return {};
    const QRectF rect = m_boxes[index].flow.characterRect(flowText(index), offset - m_document.passages()[index].start);
    return rect.translated(textOrigin(index));
}

QString MarkdownLayout::linkAt(QPointF point) const {
    const size_t index = passageNear(point);
    if (index == m_boxes.size())
        return {};
    const Passage& passage = m_document.passages()[index];
    if (std::ranges::all_of(passage.spans, [](const InlineSpan& span) { return span.style.link.isEmpty(); }))
        return {};

    const qsizetype offset = offsetAt(point) - passage.start;
    point -= textOrigin(index);
    for (const InlineSpan& span : passage.spans) {
        if (span.style.link.isEmpty() || offset < span.start || offset > span.end)
            continue;
        const auto rects = m_boxes[index].flow.rectsOf(flowText(index), {span.start, span.end}, {point, QSizeF{1, 1}});
        if (std::ranges::any_of(rects, [point](const QRectF& rect) { return rect.contains(point); }))
            return span.style.link;
    }
    return {};
}

} // namespace tolva
