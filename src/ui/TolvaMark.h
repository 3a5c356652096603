#pragma once

#include "ui/Layout.h"

namespace tolva {

/// The logo, `edge` wide and high. Without a colour it takes the foreground of the view around it.
Canvas* tolvaMark(int edge, std::optional<Color> color = {});

/// The application's icon, `size` wide and high.
Canvas* appIconMark(int size);

} // namespace tolva
