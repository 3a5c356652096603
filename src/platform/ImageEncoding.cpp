#include "platform/ImageEncoding.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QtEndian>

#include <array>

namespace tolva::ImageEncoding {
namespace {

constexpr int defaultQuality = -1;

// The most that one decoded image may take. A screenshot of several large displays, or a scan of 64 megapixels and
// more, is beyond the toolkit's default of 128 MiB, and some formats (PNG, TIFF) are decoded whole even for a
// thumbnail. A large JPEG is decoded only at the size that is wanted of it.
constexpr int largestImageInMiB = 1024;

constexpr QByteArrayView pngSignature{"\x89PNG\r\n\x1A\n"};
/// Of a PNG chunk: its length, its type and its checksum around the data.
constexpr qsizetype pngChunkFrame = 12;

std::optional<QByteArray> encode(const QImage& image, const char* format, int quality = defaultQuality) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return std::nullopt;
    return buffer.data();
}

/// What of an image to decode: all of it, or its middle square, with the longer side at most `longerSide` when that
/// is positive.
struct Decoding {
    int longerSide = 0;
    bool isMiddleSquare = false;
};

/// Upright; null when the bytes are not an image. The reader decodes only as many pixels as the wanted size needs
/// where the format allows, as JPEG does.
QImage decode(QByteArray data, Decoding decoding = {}) {
    static std::once_flag limitSet;
    std::call_once(limitSet, QImageReader::setAllocationLimit, largestImageInMiB);
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Before the image is turned upright: a longer side and the middle square stay what they are.
    QRect part{{}, reader.size()};
    if (part.isValid() && decoding.isMiddleSquare) {
        const int side = std::min(part.width(), part.height());
        part = QRect{0, 0, side, side}.translated(part.center() - QRect{0, 0, side, side}.center());
        reader.setClipRect(part);
    }
    if (part.isValid() && decoding.longerSide > 0 && std::max(part.width(), part.height()) > decoding.longerSide)
        reader.setScaledSize(
            part.size().scaled(decoding.longerSide, decoding.longerSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return reader.read();
}

/// The checksum of a PNG chunk, over its type and its data.
quint32 crc32(QByteArrayView bytes) {
    static constexpr auto table = [] {
        std::array<quint32, 256> table{};
        for (quint32 n = 0; n < table.size(); ++n) {
            quint32 c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }();
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

/// Whether the bytes are a whole PNG, without decoding a pixel: its header can be read, and its chunks run on to the
/// last, each with the checksum of what it holds, as they do not in a file that was cut short or damaged.
bool isWholePNG(QByteArray data) {
    if (!data.startsWith(pngSignature))
        return false;
    bool hasEnd = false;
    for (qsizetype at = pngSignature.size(); !hasEnd && at + pngChunkFrame <= data.size();) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at);
        if (length > quint64(data.size() - at - pngChunkFrame))
            return false;
        const QByteArrayView typeAndData = QByteArrayView{data}.sliced(at + 4, 4 + length);
        if (crc32(typeAndData) != qFromBigEndian<quint32>(typeAndData.end()))
            return false;
        hasEnd = typeAndData.first(4) == "IEND";
        at += pngChunkFrame + length;
    }
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "png");
    return hasEnd && reader.canRead() && reader.size().isValid();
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
    if (imageData.startsWith(pngSignature))
        return isWholePNG(imageData) ? std::optional{imageData} : std::nullopt;
    const QImage image = decode(imageData);
    return image.isNull() ? std::nullopt : pngData(image);
}

std::optional<QImage> thumbnail(const QByteArray& imageData, int maxPixelSize) {
    if (maxPixelSize < 1)
        return std::nullopt;
    QImage image = decode(imageData, {.longerSide = maxPixelSize});
    return image.isNull() ? std::nullopt : std::optional{std::move(image)};
}

std::optional<QImage> squareThumbnail(const QByteArray& imageData, int pixelSize) {
    if (pixelSize < 1)
        return std::nullopt;
    QImage image = decode(imageData, {.longerSide = pixelSize, .isMiddleSquare = true});
    return image.isNull() ? std::nullopt : std::optional{std::move(image)};
}

Task<bool> copyToPasteboard(QByteArray imageData, std::stop_token stop) {
    const auto png = co_await inBackground([imageData] { return pngData(imageData); }, stop);
    if (png)
        QGuiApplication::clipboard()->setMimeData(new ImageMimeData(*png));
    co_return png.has_value();
}

} // namespace tolva::ImageEncoding
