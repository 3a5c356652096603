#pragma once

namespace tolva {

/// Returns to the system the memory that large work has freed, which the allocator would keep. Takes milliseconds.
void releaseFreeMemory();

/// Has the allocator, from now on, give back the free end of every thread's heap. `releaseFreeMemory` does not reach
/// those, and each keeps up to twice the largest block that was ever freed. Large blocks become slower to get again.
void keepHeapsTrimmed();

} // namespace tolva
