#pragma once

#include <cstddef>

/// Memory that is new to the process gets each of its pages at the first write to it, with a fault for each, which
/// for a screenful of pixels takes several milliseconds.
namespace tolva::MemoryPages {

/// Gives the pages under the range their memory now, on a worker thread, in one call.
void fillInBackground(const void* start, std::size_t length);

} // namespace tolva::MemoryPages
