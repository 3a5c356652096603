#pragma once

namespace tolva {

/// Returns to the system the memory that large work has freed, which the allocator would keep. Takes milliseconds.
void releaseFreeMemory();

} // namespace tolva
