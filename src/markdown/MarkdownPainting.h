#pragma once

#include "markdown/MarkdownLayout.h"

namespace tolva {

class Painter;

/// Draws what lies in `area` of an answer, in the appearance of `widget`, with the text that `shapes` keeps.
void paintMarkdown(Painter& painter, const QWidget* widget, const MarkdownLayout& layout, TextRange selection,
                   const QRectF& area, ShapeCache& shapes);

/// The knob along the bottom of a table that is wider than its frame; empty for any other frame.
QRectF scrollKnobOf(const MarkdownLayout::Frame& frame);

} // namespace tolva
