#pragma once

// Bounds how deep a reader of outside input goes into nested structures (containers in
// containers), so that a file nested thousands of levels deep fails with a clear error
// instead of running out of stack. A guard counts one level for as long as it lives; the
// counter belongs to the reader (a member, or thread-local for readers that recurse
// through many objects).

#include "core/Exception.h"

// The deepest nesting a reader accepts; real playlists stay far below it.
inline constexpr int kMaxNestingDepth = 256;

// Raised when the bound is passed. Readers that turn a failed line or element into an
// error item let this one through: the structure after it cannot be read faithfully.
class ENestingTooDeep : public Exception {
public:
    using Exception::Exception;
};

class TNestingGuard {
public:
    // iWhat names what nests ("Containers"), for the message.
    TNestingGuard(int& ioDepth, const char* iWhat, int iLimit = kMaxNestingDepth)
        : fDepth(ioDepth)
    {
        if (fDepth >= iLimit)
            throw ENestingTooDeep(QStringLiteral("%1 are nested deeper than %2 levels")
                                      .arg(QLatin1String(iWhat))
                                      .arg(iLimit));
        ++fDepth;
    }
    ~TNestingGuard() { --fDepth; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

private:
    int& fDepth;
};
