#pragma once

#include "core/Result.h"
#include "platform/x11/Connection.h"

#include <QImage>

#include <vector>

namespace tolva::x11 {

/// Reads a pixmap again and again into a few pieces of memory that are shared with the server, and lends them out as
/// images. An image may go to another thread and outlive the pool.
class FramePool {
public:
    FramePool(Connection& connection, QSize size) : m_connection(connection), m_size(size) {}

    /// Whether all the memory is lent out.
    bool isExhausted() const;

    /// The pixmap must be opaque, 32 bits a pixel and of the pool's size, and the pool not exhausted.
    Result<QImage> read(xcb_pixmap_t pixmap);

private:
    struct Buffer;

    std::shared_ptr<Buffer> freeBuffer() const;
    std::shared_ptr<Buffer> addBuffer();

    Connection& m_connection;
    QSize m_size;
    std::vector<std::shared_ptr<Buffer>> m_buffers;
};

} // namespace tolva::x11
