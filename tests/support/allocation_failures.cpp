#include "tests/support/allocation_failures.h"

#include <cstdlib>
#include <new>

namespace {

long countdown = -1;
bool failed = false;

} // namespace

namespace vorlix::testing {

void FailAllocationAfter(long count) {
    countdown = count;
    failed = false;
}

bool AllocationFailed() {
    return failed;
}

} // namespace vorlix::testing

// The replaced operators use malloc and free, so the sanitizers see matching calls. The array
// forms are replaced too: the address sanitizer brings its own, which would not fail.
void* operator new(std::size_t size) {
    if (countdown == 0) {
        countdown = -1;
        failed = true;
        throw std::bad_alloc();
    }
    if (countdown > 0) {
        --countdown;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
