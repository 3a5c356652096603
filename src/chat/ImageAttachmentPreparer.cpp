#include "chat/ImageAttachmentPreparer.h"

#include "platform/ImageEncoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

namespace tolva::ImageAttachmentPreparer {
namespace {

/// Reads only the image's header.
bool isBeyondLimits(QByteArray image) {
    QBuffer buffer{&image};
    const QSize size = QImageReader{&buffer}.size();
    return size.isValid() && (std::max(size.width(), size.height()) > maxPixelSize || image.size() > maxByteCount);
}

/// The same pixels without the comments and other texts that the file carried.
QImage withoutMetadata(const QImage& image) {
    QImage pixels{image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format()};
    pixels = pixels.copy();
    pixels.setColorTable(image.colorTable());
    pixels.setColorSpace(image.colorSpace());
    return pixels;
}

} // namespace

Result<AttachmentData> prepare(AttachmentData item) {
    if (!item.mediaType.startsWith(u"image/") || item.mediaType == u"image/gif" || !isBeyondLimits(item.data))
        return item;
    const auto scaled = ImageEncoding::thumbnail(item.data, maxPixelSize);
    if (!scaled)
        return Error{"it is not an image that Tolva can read, or too large to open."};

    const QImage image = withoutMetadata(*scaled);
    const bool hasAlpha = image.hasAlphaChannel();
    const auto encoded = hasAlpha ? ImageEncoding::pngData(image) : ImageEncoding::jpegData(image, jpegQuality);
    if (!encoded || encoded->size() >= item.data.size())
        return item;
    return AttachmentData{*encoded, hasAlpha ? "image/png" : "image/jpeg", item.fileName};
}

} // namespace tolva::ImageAttachmentPreparer
