// A stand-in of the slim Ember+ library: ember_init keeps the four environment callbacks
// and counts its calls; the fake_* exports do what the library does when it fails (report
// through a callback, then go on and return) and when it needs memory.

#include <cstddef>
#include <cstring>

namespace {

using TErrorCallback = void (*)(int, const char*);
using TAssertionCallback = void (*)(const char*, int);
using TAllocCallback = void* (*)(std::size_t);
using TFreeCallback = void (*)(void*);

int gInits = 0;
TErrorCallback gError = nullptr;
TAssertionCallback gAssertion = nullptr;
TAllocCallback gAlloc = nullptr;
TFreeCallback gFree = nullptr;

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void ember_init(TErrorCallback iError, TAssertionCallback iAssertion, TAllocCallback iAlloc,
    TFreeCallback iFree)
{
    ++gInits;
    gError = iError;
    gAssertion = iAssertion;
    gAlloc = iAlloc;
    gFree = iFree;
}

EXPORT int fake_Inits()
{
    return gInits;
}

// Reports the error (twice: only the first may count), then returns 7 as the library
// would after a failure it survived.
EXPORT int fake_Decode(int iCode, const char* iMessage)
{
    gError(iCode, iMessage);
    gError(iCode + 1, "later");
    return 7;
}

EXPORT void fake_Check(const char* iFile, int iLine)
{
    gAssertion(iFile, iLine);
}

// A block from the program's heap, written and given back; true when it could.
EXPORT bool fake_Allocate(std::size_t iSize)
{
    void* block = gAlloc(iSize);
    if (!block)
        return false;
    std::memset(block, 0xA5, iSize);
    gFree(block);
    return true;
}
