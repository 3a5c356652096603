#include "core/Memory.h"

#include <malloc.h>

namespace tolva {

void releaseFreeMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

void keepHeapsTrimmed() {
#ifdef __GLIBC__
    constexpr int mebibyte = 1024 * 1024;
    ::mallopt(M_TRIM_THRESHOLD, mebibyte);
    // The line above stops this one from adapting, so it gets the highest value it would have reached.
    ::mallopt(M_MMAP_THRESHOLD, 32 * mebibyte);
#endif
}

} // namespace tolva
