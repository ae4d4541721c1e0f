// The open functions of the C library, counted for TFileOpenCounter and handed on to the
// library's own; and a check that a file opened through Qt is counted. This file includes
// no C library header that declares them.

#include "FileOpenCounter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <cstdarg>

// Names the structure behind FILE in the GNU C library, so fopen can be given its signature
// without the header that declares it.
struct _IO_FILE;

namespace fileopencounter {

// Points to the running count of the current thread, or is null while nothing is counted. Being
// thread-local, it leaves out files opened by other threads and needs no lock.
thread_local int* tCounter = nullptr;

namespace {

    void Count()
    {
        if (tCounter)
            ++*tCounter;
    }

    // The flags that carry a mode argument (O_CREAT, __O_TMPFILE on Linux).
    bool HasMode(int iFlags)
    {
        // The mode may be read only if one of these flags is set. Without them the caller passes
        // no third argument, and va_arg would read a value that is not there.
        return (iFlags & 0100) != 0 || (iFlags & 020000000) != 0;
    }

    // RTLD_NEXT looks for the name behind this program in the search order and so finds the
    // library's function. An ordinary lookup could find the wrapper here, which would then call
    // itself without end.
    template <class F> F Next(const char* iName)
    {
        return reinterpret_cast<F>(dlsym(RTLD_NEXT, iName));
    }

} // namespace
} // namespace fileopencounter

extern "C" {

// Counts the attempt before the real call, so an open that fails is counted too. The result and
// errno reach the caller as the library left them.
int open(const char* iPath, int iFlags, ...)
{
    fileopencounter::Count();
    unsigned mode = 0;
    if (fileopencounter::HasMode(iFlags)) {
        va_list args;
        va_start(args, iFlags);
        mode = va_arg(args, unsigned);
        va_end(args);
    }
    // Looked up at the first call and kept. The mode is always handed on; it is 0 when no flag
    // asks for it, and the library then ignores it.
    static const auto next = fileopencounter::Next<int (*)(const char*, int, ...)>("open");
    return next(iPath, iFlags, mode);
}

// Programs and libraries may call either name, depending on how they were built for large files,
// so both are wrapped and each goes on to its own namesake.
int open64(const char* iPath, int iFlags, ...)
{
    fileopencounter::Count();
    unsigned mode = 0;
    if (fileopencounter::HasMode(iFlags)) {
        va_list args;
        va_start(args, iFlags);
        mode = va_arg(args, unsigned);
        va_end(args);
    }
    static const auto next = fileopencounter::Next<int (*)(const char*, int, ...)>("open64");
    return next(iPath, iFlags, mode);
}

// The variant relative to a directory; iDir is handed on untouched, and the mode comes fourth here
// instead of third.
int openat(int iDir, const char* iPath, int iFlags, ...)
{
    fileopencounter::Count();
    unsigned mode = 0;
    if (fileopencounter::HasMode(iFlags)) {
        va_list args;
        va_start(args, iFlags);
        mode = va_arg(args, unsigned);
        va_end(args);
    }
    static const auto next = fileopencounter::Next<int (*)(int, const char*, int, ...)>("openat");
    return next(iDir, iPath, iFlags, mode);
}

int openat64(int iDir, const char* iPath, int iFlags, ...)
{
    fileopencounter::Count();
    unsigned mode = 0;
    if (fileopencounter::HasMode(iFlags)) {
        va_list args;
        va_start(args, iFlags);
        mode = va_arg(args, unsigned);
        va_end(args);
    }
    static const auto next = fileopencounter::Next<int (*)(int, const char*, int, ...)>("openat64");
    return next(iDir, iPath, iFlags, mode);
}

// Has a fixed argument list, so no mode has to be fetched before handing on.
_IO_FILE* fopen(const char* iPath, const char* iMode)
{
    fileopencounter::Count();
    static const auto next
        = fileopencounter::Next<_IO_FILE* (*)(const char*, const char*)>("fopen");
    return next(iPath, iMode);
}

_IO_FILE* fopen64(const char* iPath, const char* iMode)
{
    fileopencounter::Count();
    static const auto next
        = fileopencounter::Next<_IO_FILE* (*)(const char*, const char*)>("fopen64");
    return next(iPath, iMode);
}

} // extern "C"

TEST(FileOpenCounterGuiTest, CountsTheFilesQtOpensOnThisThread)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("probe.txt")));
    // Starts after the temporary directory exists, so the work of creating it is not counted.
    TFileOpenCounter counter;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // At least one and not exactly one, as Qt is free to open more than the file itself.
    EXPECT_GE(counter.Count(), 1);
}
