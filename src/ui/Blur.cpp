#include "ui/Blur.h"

#include <vector>

namespace tolva {
namespace {

/// The blur radius in pixels of the reduced copy.
constexpr int reducedRadius = 2;

void blurLine(uchar* first, int count, qsizetype stride, int radius) {
    std::vector<int> sums(size_t(count) + 1);
    for (int i = 0; i < count; ++i)
        sums[i + 1] = sums[i] + first[i * stride];
    for (int i = 0; i < count; ++i) {
        const int begin = qMax(0, i - radius);
        const int end = qMin(count, i + radius + 1);
        first[i * stride] = uchar((sums[end] - sums[begin]) / (end - begin));
    }
}

} // namespace

void blur(QImage& image, int boxRadius) {
    const int channels = image.depth() / 8;
    for (int pass = 0; pass < blurPasses; ++pass) {
        for (int y = 0; y < image.height(); ++y) {
            for (int channel = 0; channel < channels; ++channel)
                blurLine(image.scanLine(y) + channel, image.width(), channels, boxRadius);
        }
        for (int column = 0; column < image.width() * channels; ++column)
            blurLine(image.bits() + column, image.height(), image.bytesPerLine(), boxRadius);
    }
}

QImage blurred(const QImage& image, qreal radius) {
    if (image.isNull())
        return {};
    const QSize reducedSize = (image.size() / qMax(1.0, radius / reducedRadius)).expandedTo({1, 1});
    QImage reduced = image.scaled(reducedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    blur(reduced, reducedRadius);
    return reduced.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace tolva
