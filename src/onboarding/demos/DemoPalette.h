#pragma once

#include "ui/DesignTokens.h"

/// The colours that the scenes of all demonstrations share.
namespace tolva::DemoPalette {

inline constexpr Fill stageGradient{Color::dynamic(0xE9EBF2, 0x2A2C36), Color::dynamic(0xD9DCE6, 0x1D1E26)};
inline constexpr Color windowFill = Color::dynamic(0xFFFFFF, 0x3A3B45);
inline constexpr Color windowStroke = Color::dynamic(0xD5D7DF, 0x4A4B57);
inline constexpr Color windowDetail = Color::dynamic(0xD3D5DD, 0x5A5C69);
inline constexpr Color mutedDetail = Color::dynamic(0xB4B7C3, 0x767987);
inline constexpr Color selection = DesignTokens::accent.opacity(0.28);
inline constexpr Color surface = Color::dynamic(0xFFFFFF, 0x25262E);
inline constexpr Color surfaceStroke = Color::dynamic(0xCFD2DC, 0x3E404C);
inline constexpr Color recordRed = Color::rgb(0.93F, 0.26F, 0.24F);
inline constexpr Color successGreen = Color::rgb(0.24F, 0.68F, 0.40F);

} // namespace tolva::DemoPalette
