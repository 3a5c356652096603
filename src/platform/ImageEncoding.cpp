#include "platform/ImageEncoding.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>

namespace tolva::ImageEncoding {
namespace {

constexpr int defaultQuality = -1;

// A screenshot of several large displays is beyond the toolkit's default limit of 128 MiB.
constexpr int largestImageInMiB = 1024;

std::optional<QByteArray> encode(const QImage& image, const char* format, int quality = defaultQuality) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return std::nullopt;
    return buffer.data();
}

/// Upright; null when the bytes are not an image.
QImage decode(QByteArray data) {
    static std::once_flag limitRaised;
    std::call_once(limitRaised, QImageReader::setAllocationLimit, largestImageInMiB);
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage onWhite(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image;
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(opaque.rect(), image);
    return opaque;
}

/// Holds only the PNG, so that a copied screenshot does not keep its pixels in memory. TIFF is made on demand.
class ImageMimeData : public QMimeData {
public:
    explicit ImageMimeData(QByteArray png) : m_png(std::move(png)) {}

    QStringList formats() const override { return {pngType, tiffType, toolkitType}; }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        if (type == pngType)
            return m_png;
        if (type == tiffType)
            return encode(decode(m_png), "TIFF").value_or(QByteArray());
        return type == toolkitType ? QVariant(decode(m_png)) : QVariant();
    }

private:
    static constexpr auto pngType = "image/png";
    static constexpr auto tiffType = "image/tiff";
    static constexpr auto toolkitType = "application/x-qt-image";

    QByteArray m_png;
};

} // namespace

std::optional<QByteArray> jpegData(const QImage& image, double compressionFactor) {
    return encode(onWhite(image), "JPEG", qRound(std::clamp(compressionFactor, 0.0, 1.0) * 100));
}

std::optional<QByteArray> pngData(const QImage& image) {
    return encode(image, "PNG");
}

std::optional<QByteArray> pngData(const QByteArray& imageData) {
    const QImage image = decode(imageData);
    if (image.isNull())
        return std::nullopt;
    return imageData.startsWith("\x89PNG") ? imageData : pngData(image);
}

std::optional<QImage> thumbnail(const QByteArray& imageData, int maxPixelSize) {
    const QImage image = decode(imageData);
    if (image.isNull() || maxPixelSize < 1)
        return std::nullopt;
    if (std::max(image.width(), image.height()) <= maxPixelSize)
        return image;
    const QSize size = image.size().scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio).expandedTo({1, 1});
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> squareThumbnail(const QByteArray& imageData, int pixelSize) {
    const QImage image = decode(imageData);
    if (image.isNull() || pixelSize < 1)
        return std::nullopt;
    const int side = std::min(image.width(), image.height());
    QRect square{0, 0, side, side};
    square.moveCenter(image.rect().center());
    const QImage middle = image.copy(square);
    if (side <= pixelSize)
        return middle;
    return middle.scaled(pixelSize, pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Task<bool> copyToPasteboard(QByteArray imageData, std::stop_token stop) {
    const auto png = co_await inBackground([imageData] { return pngData(imageData); }, stop);
    if (png)
        QGuiApplication::clipboard()->setMimeData(new ImageMimeData(*png));
    co_return png.has_value();
}

} // namespace tolva::ImageEncoding
