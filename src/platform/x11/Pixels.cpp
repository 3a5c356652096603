#include "platform/x11/Pixels.h"

#include <QScopeGuard>

#include <sys/shm.h>
#include <xcb/shm.h>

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

QImage copyOf(const uint8_t* pixels, qsizetype byteCount, uint8_t depth, QSize size) {
    const QImage borrowed(pixels, size.width(), size.height(), byteCount / size.height(), formatOfDepth(depth));
    if (borrowed.isNull() || borrowed.hasAlphaChannel())
        return borrowed.copy();
    // The server leaves the unused bits of a pixel undefined. The conversion sets them, as Qt expects.
    QImage image = borrowed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

QImage readThroughSharedMemory(Connection& connection, xcb_drawable_t drawable, const QRect& area) {
    if (!connection.extension(xcb_shm_id))
        return {};
    const int id = shmget(IPC_PRIVATE, size_t(area.width()) * area.height() * largestBytesPerPixel, IPC_CREAT | 0600);
    if (id < 0)
        return {};
    const void* memory = shmat(id, nullptr, SHM_RDONLY);
    shmctl(id, IPC_RMID, nullptr); // It now goes with its last user.
    if (reinterpret_cast<intptr_t>(memory) == -1)
        return {};

    const xcb_shm_seg_t segment = xcb_generate_id(connection.xcb());
    xcb_shm_attach(connection.xcb(), segment, uint32_t(id), false);
    const auto detach = qScopeGuard([&] {
        xcb_shm_detach(connection.xcb(), segment);
        shmdt(memory);
    });
    const auto read = connection.reply(xcb_shm_get_image, xcb_shm_get_image_reply, drawable, area.x(), area.y(),
                                       area.width(), area.height(), allPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0U);
    return read ? copyOf(static_cast<const uint8_t*>(memory), read->size, read->depth, area.size()) : QImage();
}

QImage readThroughSocket(Connection& connection, xcb_drawable_t drawable, const QRect& area) {
    const auto read = connection.reply(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable,
                                       area.x(), area.y(), area.width(), area.height(), allPlanes);
    if (!read)
        return {};
    return copyOf(xcb_get_image_data(read.get()), xcb_get_image_data_length(read.get()), read->depth, area.size());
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
