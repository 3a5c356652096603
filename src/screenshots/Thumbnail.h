#pragma once

#include <QImage>

namespace tolva {

/// The part `source` of a picture at `size`. The time it takes depends on `size` alone, so it suits the main thread.
QImage thumbnailOf(const QImage& picture, const QRect& source, QSize size);

} // namespace tolva
