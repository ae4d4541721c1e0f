/*
 * Replaces the C allocation calls and operator new for the whole program and forwards each to the
 * C library. A guard raises a flag on its own thread and zeroes a count shared by all threads, so
 * calls elsewhere pass uncounted and one guard should live at a time.
 */
#include "AllocationGuard.h"

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

namespace {
thread_local bool tGuarded = false;
std::atomic<int> gAllocations { 0 };

void CountAllocation()
{
    if (tGuarded)
        gAllocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

namespace audiolibtest {

TAllocationGuard::TAllocationGuard()
{
    gAllocations = 0;
    tGuarded = true;
}

TAllocationGuard::~TAllocationGuard()
{
    tGuarded = false;
}

int TAllocationGuard::Count() const
{
    return gAllocations.load();
}

} // namespace audiolibtest

extern "C" void* malloc(size_t iSize)
{
    CountAllocation();
    return __libc_malloc(iSize);
}
extern "C" void* calloc(size_t iCount, size_t iSize)
{
    CountAllocation();
    return __libc_calloc(iCount, iSize);
}
extern "C" void* realloc(void* iPtr, size_t iSize)
{
    CountAllocation();
    return __libc_realloc(iPtr, iSize);
}
// Goes to __libc_malloc directly, since passing through malloc above would count one new twice. A
// zero size asks for one byte, because new must not return null.
void* operator new(std::size_t iSize)
{
    CountAllocation();
    if (void* p = __libc_malloc(iSize ? iSize : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* iPtr) noexcept
{
    std::free(iPtr);
}
void operator delete(void* iPtr, std::size_t) noexcept
{
    std::free(iPtr);
}
