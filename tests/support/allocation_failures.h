#pragma once

namespace vorlix::testing {

// Makes one allocation through operator new or new[] fail with std::bad_alloc: the one after
// `count` more have succeeded. A negative count lets every allocation succeed. Only in test
// programs that link allocation_failures.cpp.
void FailAllocationAfter(long count);

// True once the planned failure has happened.
bool AllocationFailed();

} // namespace vorlix::testing
