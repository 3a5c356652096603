#pragma once

#include "platform/x11/Connection.h"

#include <xcb/shm.h>

namespace tolva::x11 {

/// Memory that the X server can write pixels into.
///
/// Mapping it into both processes takes longer than filling it, so the latest segment is kept for a minute and handed
/// out again once nobody else holds it. Its `id` is good until the next `obtain`; its data, for as long as it lives.
class SharedSegment {
public:
    /// Null when the server lacks the extension or is on another machine.
    static std::shared_ptr<SharedSegment> obtain(Connection& connection, size_t byteCount);

    /// May run on any thread.
    ~SharedSegment();
    Q_DISABLE_COPY_MOVE(SharedSegment)

    xcb_shm_seg_t id() const { return m_id; }
    uint8_t* data() const { return m_data; }

private:
    class Latest;

    SharedSegment(xcb_shm_seg_t id, uint8_t* data, size_t byteCount) : m_id(id), m_data(data), m_byteCount(byteCount) {}
    static std::shared_ptr<SharedSegment> attach(Connection& connection, size_t byteCount);

    xcb_shm_seg_t m_id;
    uint8_t* m_data;
    size_t m_byteCount;
};

} // namespace tolva::x11
