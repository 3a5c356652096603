#pragma once

#include "ui/DesignTokens.h"

#include <QPoint>

#include <array>

/// The figures that the layout and the painting of an answer share.
namespace tolva::MarkdownStyle {

/// Between running text, tables and code blocks.
inline constexpr qreal segmentSpacing = 8;
inline constexpr qreal cornerRadius = 8;
/// Around the text of a table cell or a code block.
inline constexpr qreal horizontalInset = 12;
inline constexpr qreal verticalInset = 10;

/// Lines have one height, in multiples of the font size, so that an emoji or a fallback font does not spread them.
inline constexpr qreal lineHeight = 1.4;
inline constexpr qreal blankLineHeight = 1.1;

/// By level; deeper levels take the last.
inline constexpr std::array<qreal, 4> headingSizes{20, 18, 16, 15};
inline constexpr qreal inlineCodeScale = 0.88;

inline constexpr Font codeFont = Font{12.5}.monospaced();
inline constexpr Color codeInk = Color::white.opacity(0.92);

/// The two chips above code: its language on the left and the copy button on the right.
inline constexpr QPoint chipInset{10, 8};
inline constexpr int chipHeight = 19;
inline constexpr int chipPadding = 8;
inline constexpr qreal chipRadius = 5;
inline constexpr Color chipFill = Color::white.opacity(0.08);
inline constexpr qreal codeHeaderHeight = chipInset.y() + chipHeight;

inline constexpr qreal narrowestColumn = 140;
inline constexpr qreal tableBorderWidth = 1;
inline constexpr qreal spaceBelowTable = 4;

inline constexpr Color linkInk = Color::blue;

} // namespace tolva::MarkdownStyle
