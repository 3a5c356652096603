#include "markdown/MarkdownPainting.h"

#include "markdown/MarkdownStyle.h"
#include "ui/Painter.h"

#include <QFontMetricsF>

#include <cmath>

namespace tolva {
namespace {

using namespace MarkdownStyle;
using Kind = MarkdownBlock::Kind;
using Frame = MarkdownLayout::Frame;

constexpr Color codeBackground = Color::rgb(0.086F, 0.086F, 0.125F);
constexpr Color codeBorder = Color::white.opacity(0.06);
constexpr qreal codeBorderWidth = 0.5;
constexpr Font labelFont = Font{10.5}.medium().monospaced();
constexpr Color labelInk = Color::white.opacity(0.55);
/// What the label leaves free for the copy button at its widest.
constexpr qreal roomForButton = 80;
constexpr qsizetype longestLabel = 200;

constexpr Color headerFill = DesignTokens::hairline;
constexpr Color stripeFill = DesignTokens::subtleFill;
constexpr qreal rowRuleHeight = 0.5;

constexpr qreal knobHeight = 4;
constexpr qreal knobMargin = 3;
constexpr qreal shortestKnob = 32;

/// One paint event's work.
struct Painting {
    Painter& painter;
    const QWidget* widget;
    const MarkdownLayout& layout;
    TextRange selection;
    QRectF area;
    ShapeCache& shapes;

    /// A frame can be far taller than the screen. Cut off out of sight, it costs only what shows.
    QRectF visiblePart(const Frame& frame) const {
        constexpr qreal margin = 2 * cornerRadius;
        return frame.rect & QRectF{0, area.top() - margin, frame.rect.width(), area.height() + 2 * margin};
    }

    void drawCodeBlock(const Frame& frame) const {
        painter.fillRounded(visiblePart(frame), cornerRadius, codeBackground);
        painter.strokeBorder(visiblePart(frame), cornerRadius, codeBorder, codeBorderWidth);

        const QString& tag = layout.document().block(frame.block).language;
        if (tag.isEmpty() || frame.rect.top() + codeHeaderHeight < area.top())
            return;
        const QString label = displayLabel(QStringView{tag}.left(longestLabel));
        const qreal width = std::min(std::ceil(QFontMetricsF{labelFont}.horizontalAdvance(label)) + 2 * chipPadding,
                                     frame.rect.width() - 2 * chipInset.x() - roomForButton);
        const QRectF chip{frame.rect.topLeft() + chipInset, QSizeF{std::max<qreal>(width, 0), chipHeight}};
        painter.fillRounded(chip, chipRadius, chipFill);
        painter.drawLabel(chip.adjusted(chipPadding, 0, -chipPadding, 0), label, labelFont, labelInk);
    }

    void drawTable(const Frame& frame) const {
        const QRectF rect = visiblePart(frame);
        const QPainterPath shape = roundedRect(rect, cornerRadius);
        painter.fillShape(shape, DesignTokens::secondaryBackground);
        for (auto [index, end] = layout.passagesBetween(area.top(), area.bottom()); index < end; ++index) {
            const Passage& cell = layout.document().passages()[index];
            if (cell.block != frame.block || cell.column > 0)
                continue;
            const MarkdownLayout::Box& row = layout.box(index);
            if (cell.part % 2 == 0) {
                // The frame's own shape, cut to the row, keeps its corners smooth; a rounded clip would not.
                painter.save();
                painter.setClipRect(QRectF{0, row.top, rect.width(), row.bottom - row.top}, Qt::IntersectClip);
                painter.fillShape(shape, cell.part == 0 ? headerFill : stripeFill);
                painter.restore();
            }
            if (cell.part > 0)
                painter.fillRect(QRectF{0, row.top, rect.width(), rowRuleHeight}, DesignTokens::rule.resolve(widget));
        }
        painter.strokeBorder(rect, cornerRadius, DesignTokens::rule, tableBorderWidth);
        painter.fillRounded(scrollKnobOf(frame), capsuleRadius, Color::tertiary);
    }

    void drawText(size_t index) const {
        const Passage& passage = layout.document().passages()[index];
        const TextFlow& flow = layout.box(index).flow;
        const QPointF origin = layout.textOrigin(index);
        if (origin.x() > area.right() || origin.x() + flow.width() < area.left())
            return;

        FlowColors colors{.widget = widget,
                          .selection = {selection.start - passage.start, selection.end - passage.start}};
        if (passage.kind == Kind::codeFence)
            colors.tokens = layout.document().tokensOf(passage);
        painter.save();
        if (const auto frame = layout.frameOf(index))
            painter.setClipRect(visiblePart(*frame).adjusted(tableBorderWidth, 0, -tableBorderWidth, 0),
                                Qt::IntersectClip);
        painter.translate(origin);
        flow.draw(painter, layout.flowText(index), colors, area.translated(-origin), shapes);
        painter.restore();
    }
};

} // namespace

void paintMarkdown(Painter& painter, const QWidget* widget, const MarkdownLayout& layout, TextRange selection,
                   const QRectF& area, ShapeCache& shapes) {
    const Painting painting{painter, widget, layout, selection, area, shapes};
    for (const Frame& frame : layout.framesBetween(area.top(), area.bottom())) {
        if (frame.kind == Kind::table)
            painting.drawTable(frame);
        else
            painting.drawCodeBlock(frame);
    }
    for (auto [index, end] = layout.passagesBetween(area.top(), area.bottom()); index < end; ++index)
        painting.drawText(index);
}

QRectF scrollKnobOf(const Frame& frame) {
    if (frame.kind != Kind::table || frame.overflow() == 0)
        return {};
    const qreal track = frame.rect.width() - 2 * cornerRadius;
    const qreal length = std::max(track * frame.rect.width() / frame.contentWidth, shortestKnob);
    return {cornerRadius + (track - length) * frame.scrollOffset / frame.overflow(),
            frame.rect.bottom() - knobMargin - knobHeight, length, knobHeight};
}

} // namespace tolva
