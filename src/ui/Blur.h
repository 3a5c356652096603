#pragma once

#include <QImage>

namespace tolva {

/// Three box blurs in a row come close to a Gaussian one.
inline constexpr int blurPasses = 3;

/// Blurs an image of one byte a channel in place. Each pass reaches `boxRadius` pixels further.
void blur(QImage& image, int boxRadius);

/// A blurred copy, quick for any size because the work is done on a reduced one. Its edges do not fade.
QImage blurred(const QImage& image, qreal radius);

} // namespace tolva
