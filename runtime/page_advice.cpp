/*
 * Turns byte ranges into madvise calls, rounded inwards to whole huge pages or down to a page
 * start for prefaulting; results are ignored, and a header without the constant leaves an empty
 * function.
 */
#include "runtime/page_advice.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace vorlix {

void AdviseHugePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t hugePage = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Start rounds up, end down: 4 MiB starting at 3 MiB gives 4 to 6 MiB, one huge page.
    const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(hugePage - 1);
    // A range holding no whole huge page can give last below first, and the unsigned length would
    // wrap.
    if (first < last) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

void PrefaultPages(void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // madvise rejects a start that is not page-aligned.
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(pageSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    // Rounding begin down can leave a nonzero length even for zero bytes.
    if (bytes > 0) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace vorlix
