#include "platform/x11/SharedSegment.h"

#include "core/Debounce.h"
#include "platform/MemoryPages.h"

#include <sys/shm.h>

namespace tolva::x11 {
namespace {

constexpr std::chrono::seconds retention{60};

} // namespace

/// The one segment that is attached to the server.
class SharedSegment::Latest : public QObject {
public:
    explicit Latest(Connection& connection)
        : QObject(&connection), m_connection(connection), m_expiry(retention, [this] { detach(); }) {}

    std::shared_ptr<SharedSegment> obtain(size_t byteCount) {
        if (m_segment.use_count() != 1 || m_segment->m_byteCount != byteCount) {
            detach();
            m_segment = attach(m_connection, byteCount);
        }
        m_expiry.trigger();
        return m_segment;
    }

private:
    void detach() {
        if (const auto segment = std::exchange(m_segment, nullptr))
            xcb_shm_detach(m_connection.xcb(), segment->id());
    }

    Connection& m_connection;
    std::shared_ptr<SharedSegment> m_segment;
    Debounce m_expiry;
};

std::shared_ptr<SharedSegment> SharedSegment::obtain(Connection& connection, size_t byteCount) {
    static QPointer<Latest> latest;
    if (!latest)
        latest = new Latest(connection);
    return latest->obtain(byteCount);
}

std::shared_ptr<SharedSegment> SharedSegment::attach(Connection& connection, size_t byteCount) {
    const int key = connection.extension(xcb_shm_id) ? shmget(IPC_PRIVATE, byteCount, IPC_CREAT | 0600) : -1;
    if (key < 0)
        return nullptr;
    void* memory = shmat(key, nullptr, 0);
    shmctl(key, IPC_RMID, nullptr); // It now goes with its last user.
    if (reinterpret_cast<intptr_t>(memory) == -1)
        return nullptr;
    // A worker gives the pages their memory while the server writes to the first of them.
    MemoryPages::fillInBackground(memory, byteCount);
    const std::shared_ptr<SharedSegment> segment(
        new SharedSegment(xcb_generate_id(connection.xcb()), static_cast<uint8_t*>(memory), byteCount));
    const bool isShared =
        connection.succeeded(xcb_shm_attach_checked(connection.xcb(), segment->id(), uint32_t(key), false));
    return isShared ? segment : nullptr;
}

SharedSegment::~SharedSegment() {
    shmdt(m_data);
}

} // namespace tolva::x11
