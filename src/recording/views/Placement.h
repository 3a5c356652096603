#pragma once

#include <QRect>

namespace tolva {

// Where the windows of a take first appear. `region` and `visibleFrame` are global; an empty region is one whose
// display is gone.

/// To the left of the region and centred on it. The bar grows downwards to `expandedHeight`, for which there is room.
QRect controlBarRect(QSize size, int expandedHeight, const QRect& region, const QRect& visibleFrame);

/// Inside the region's lower left corner.
QRect cameraBubbleRect(const QRect& region, const QRect& visibleFrame);

} // namespace tolva
