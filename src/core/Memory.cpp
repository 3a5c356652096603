#include "core/Memory.h"

#include <malloc.h>

namespace tolva {

void releaseFreeMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace tolva
