#include "platform/x11/FramePool.h"

#include <xcb/shm.h>

#include <atomic>
#include <sys/mman.h>
#include <unistd.h>

namespace tolva::x11 {
namespace {

constexpr size_t queueDepth = 8;
constexpr size_t bytesPerPixel = 4;
/// Code that takes several pixels at a time reads a little past the last.
constexpr size_t padding = 256;

} // namespace

struct FramePool::Buffer {
    ~Buffer() {
        if (memory != MAP_FAILED)
            ::munmap(memory, size);
    }

    size_t size = 0;
    void* memory = MAP_FAILED;
    xcb_shm_seg_t segment = XCB_NONE;
    std::atomic_bool isLent = false;
};

bool FramePool::isExhausted() const {
    return m_buffers.size() == queueDepth && !freeBuffer();
}

Result<QImage> FramePool::read(xcb_pixmap_t pixmap) {
    std::shared_ptr<Buffer> buffer = freeBuffer();
    if (!buffer)
        buffer = addBuffer();
    if (!buffer)
        return Error{"The X server does not share memory with Tolva."};
    if (!m_connection.reply(xcb_shm_get_image, xcb_shm_get_image_reply, pixmap, 0, 0, m_size.width(), m_size.height(),
                            ~0U, XCB_IMAGE_FORMAT_Z_PIXMAP, buffer->segment, 0))
        return Error{"The screen could not be read."};

    buffer->isLent = true;
    const auto giveBack = [](void* loan) {
        const std::unique_ptr<std::shared_ptr<Buffer>> lent{static_cast<std::shared_ptr<Buffer>*>(loan)};
        (*lent)->isLent = false;
    };
    return QImage{static_cast<uchar*>(buffer->memory), m_size.width(), m_size.height(), QImage::Format_RGB32, giveBack,
                  new std::shared_ptr{buffer}};
}

std::shared_ptr<FramePool::Buffer> FramePool::freeBuffer() const {
    const auto found = std::ranges::find_if(m_buffers, [](const auto& buffer) { return !buffer->isLent; });
    return found == m_buffers.end() ? nullptr : *found;
}

std::shared_ptr<FramePool::Buffer> FramePool::addBuffer() {
    const int file = m_connection.extension(xcb_shm_id) ? ::memfd_create("tolva-frame", MFD_CLOEXEC) : -1;
    if (file < 0)
        return nullptr;
    const auto buffer = std::make_shared<Buffer>();
    buffer->size = static_cast<size_t>(m_size.width()) * static_cast<size_t>(m_size.height()) * bytesPerPixel + padding;
    if (::ftruncate(file, static_cast<off_t>(buffer->size)) == 0)
        buffer->memory = ::mmap(nullptr, buffer->size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);

    // xcb closes the file once it is sent.
    buffer->segment = xcb_generate_id(m_connection.xcb());
    if (!m_connection.succeeded(xcb_shm_attach_fd_checked(m_connection.xcb(), buffer->segment, file, false)) ||
        buffer->memory == MAP_FAILED)
        return nullptr;
    return m_buffers.emplace_back(buffer);
}

} // namespace tolva::x11
