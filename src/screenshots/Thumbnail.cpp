#include "screenshots/Thumbnail.h"

#include <QPainter>

namespace tolva {
namespace {

/// So many pixels each way are averaged into one; any more are skipped.
constexpr int samplesPerSide = 4;

} // namespace

QImage thumbnailOf(const QImage& picture, const QRect& source, QSize size) {
    QImage samples(source.size().boundedTo(size * samplesPerSide), QImage::Format_ARGB32_Premultiplied);
    samples.fill(Qt::transparent);
    QPainter(&samples).drawImage(samples.rect(), picture, source);
    return samples.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace tolva
