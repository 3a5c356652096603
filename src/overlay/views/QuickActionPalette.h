#pragma once

#include "ui/Color.h"

/// The colours that the dot and the rows of the picker have to themselves.
namespace tolva::QuickActionPalette {

inline constexpr Color dotFill = Color::dynamic(0xFFFFFF, 0x212125);
inline constexpr Color dotBorder = Color::dynamic(0xDADAE0, 0x35353C);
inline constexpr Color dotGlyph = Color::dynamic(0x1A1A1C, 0xFFFFFF);
inline constexpr Color rowHighlight = Color::dynamic(0xEDEDF1, 0x2B2B31);
inline constexpr Color newPromptTint = Color::dynamic(0x5B6CFF, 0x8B9BFF);

} // namespace tolva::QuickActionPalette
