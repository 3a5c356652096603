#include "platform/MemoryPages.h"

#include <QThreadPool>

#include <sys/mman.h>
#include <unistd.h>

namespace tolva::MemoryPages {

void fillInBackground(const void* start, std::size_t length) {
    const auto pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~(pageSize - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + length;
    // Only the addresses go to the worker. Should the memory be unmapped meanwhile, madvise fails, and whatever is
    // mapped there afterwards merely gets its pages early.
    QThreadPool::globalInstance()->start(
        [first, end] { madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE); });
}

} // namespace tolva::MemoryPages
