#include "platform/x11/Pixels.h"

#include "platform/x11/SharedSegment.h"

namespace tolva::x11 {
namespace {

constexpr uint32_t allPlanes = ~0U;
constexpr int largestBytesPerPixel = 4;

QImage::Format formatOfDepth(uint8_t depth) {
    switch (depth) {
    case 16: return QImage::Format_RGB16;
    case 24: return QImage::Format_RGB32;
    case 30: return QImage::Format_RGB30;
    case 32: return QImage::Format_ARGB32_Premultiplied;
    default: return QImage::Format_Invalid;
    }
}

/// An image of pixels that stay where they are until it calls `release`. A copy would cost more than all the rest,
/// as every page of new memory has to be faulted in.
QImage adopt(uint8_t* pixels, qsizetype byteCount, uint8_t depth, QSize size, QImageCleanupFunction release,
             void* owner) {
    const QImage::Format format = formatOfDepth(depth);
    if (format == QImage::Format_Invalid) {
        release(owner);
        return {};
    }
    // The server leaves the unused bits of a pixel undefined, and Qt expects them set.
    if (format == QImage::Format_RGB32 || format == QImage::Format_RGB30) {
        const uint32_t unusedBits = ~0U << depth;
        auto* pixel = reinterpret_cast<uint32_t*>(pixels);
        for (const uint32_t* end = pixel + byteCount / largestBytesPerPixel; pixel != end; ++pixel)
            *pixel |= unusedBits;
    }
    return {pixels, size.width(), size.height(), byteCount / size.height(), format, release, owner};
}

QImage readThroughSharedMemory(Connection& connection, xcb_drawable_t drawable, const QRect& area) {
    using Owner = std::shared_ptr<SharedSegment>;
    const Owner segment =
        SharedSegment::obtain(connection, size_t(area.width()) * area.height() * largestBytesPerPixel);
    if (!segment)
        return {};
    const auto read =
        connection.reply(xcb_shm_get_image, xcb_shm_get_image_reply, drawable, area.x(), area.y(), area.width(),
                         area.height(), allPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, segment->id(), 0U);
    if (!read)
        return {};
    return adopt(
        segment->data(), read->size, read->depth, area.size(), [](void* owner) { delete static_cast<Owner*>(owner); },
        new Owner(segment));
}

QImage readThroughSocket(Connection& connection, xcb_drawable_t drawable, const QRect& area) {
    auto* read = connection
                     .reply(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, area.x(), area.y(),
                            area.width(), area.height(), allPlanes)
                     .release();
    if (!read)
        return {};
    return adopt(xcb_get_image_data(read), xcb_get_image_data_length(read), read->depth, area.size(), std::free, read);
}

} // namespace

QImage readPixels(Connection& connection, xcb_drawable_t drawable, const QRect& area) {
    const auto geometry = connection.reply(xcb_get_geometry, xcb_get_geometry_reply, drawable);
    const QRect readable = geometry ? area & QRect(0, 0, geometry->width, geometry->height) : QRect();
    if (readable.isEmpty())
        return {};
    // Shared memory is several times faster, but a server on another machine has none.
    QImage image = readThroughSharedMemory(connection, drawable, readable);
    return image.isNull() ? readThroughSocket(connection, drawable, readable) : image;
}

} // namespace tolva::x11
