#pragma once

#include "core/Files.h"
#include "support/Require.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

namespace tolva::test {

inline QUrl writeFile(const QString& path, const QByteArray& bytes) {
    if (!Files::writeAtomically(path, bytes))
        throw StepFailed{"Could not write " + path};
    return QUrl::fromLocalFile(path);
}

/// An image that compresses as badly as a photograph.
inline QImage noise(QSize size, QImage::Format format = QImage::Format_RGB32) {
    QImage image{size, QImage::Format_ARGB32};
    QRandomGenerator{1}.fillRange(reinterpret_cast<quint32*>(image.bits()), image.sizeInBytes() / 4);
    return image.convertToFormat(format);
}

inline QByteArray encoded(const QImage& image, const char* format, int quality = -1) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return buffer.data();
}

} // namespace tolva::test
