#pragma once

#include <cstddef>

namespace vorlix {

// Asks the system to back the whole 2 MiB pages inside [data, data + bytes) with huge pages.
// Buffers that hold a file of hundreds of megabytes otherwise spend more time in page faults
// and TLB misses than in copying and scanning their bytes. Only advice: without huge pages
// everything works the same, more slowly. Call it before the memory is first written.
void AdviseHugePages(const void* data, std::size_t bytes);

// Asks the system to back [data, data + bytes) with memory now, as writing it would, without
// changing a byte. Touching fresh memory can cost more than copying into it (on virtual machines
// whose host hands memory over as it is first touched, several times more), and done by a
// thread with nothing else to do it takes that cost off the one that writes. Only advice:
// where the system cannot, nothing happens.
void PrefaultPages(void* data, std::size_t bytes);

} // namespace vorlix
