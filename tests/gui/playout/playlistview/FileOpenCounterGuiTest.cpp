// The open functions of the C library, counted for TFileOpenCounter and handed on to the
// library's own; and a check that a file opened through Qt is counted. This file includes
// no C library header that declares them.

#include "FileOpenCounter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <cstdarg>

struct _IO_FILE;

namespace fileopencounter {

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
        return (iFlags & 0100) != 0 || (iFlags & 020000000) != 0;
    }

    template <class F> F Next(const char* iName)
    {
        return reinterpret_cast<F>(dlsym(RTLD_NEXT, iName));
    }

    // Counts an open call and hands it on to the library's own with its leading
    // arguments, its flags and the mode it carries when the flags call for one.
    template <class F, class... TLead>
    int OpenNext(F iNext, int iFlags, std::va_list ioArgs, TLead... iLead)
    {
        Count();
        const unsigned mode = HasMode(iFlags) ? va_arg(ioArgs, unsigned) : 0;
        return iNext(iLead..., iFlags, mode);
    }

} // namespace
} // namespace fileopencounter

extern "C" {

int open(const char* iPath, int iFlags, ...)
{
    static const auto next = fileopencounter::Next<int (*)(const char*, int, ...)>("open");
    std::va_list args;
    va_start(args, iFlags);
    const int result = fileopencounter::OpenNext(next, iFlags, args, iPath);
    va_end(args);
    return result;
}

int open64(const char* iPath, int iFlags, ...)
{
    static const auto next = fileopencounter::Next<int (*)(const char*, int, ...)>("open64");
    std::va_list args;
    va_start(args, iFlags);
    const int result = fileopencounter::OpenNext(next, iFlags, args, iPath);
    va_end(args);
    return result;
}

int openat(int iDir, const char* iPath, int iFlags, ...)
{
    static const auto next = fileopencounter::Next<int (*)(int, const char*, int, ...)>("openat");
    std::va_list args;
    va_start(args, iFlags);
    const int result = fileopencounter::OpenNext(next, iFlags, args, iDir, iPath);
    va_end(args);
    return result;
}

int openat64(int iDir, const char* iPath, int iFlags, ...)
{
    static const auto next = fileopencounter::Next<int (*)(int, const char*, int, ...)>("openat64");
    std::va_list args;
    va_start(args, iFlags);
    const int result = fileopencounter::OpenNext(next, iFlags, args, iDir, iPath);
    va_end(args);
    return result;
}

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
    TFileOpenCounter counter;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_GE(counter.Count(), 1);
}
