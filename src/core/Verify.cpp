#include "core/Verify.h"

#include <cstdio>
#include <cstdlib>

namespace qv {

bool VerifyFailed(const char* iCondition, const char* iFile, int iLine, bool iAbort)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", iFile, iLine, iCondition);
    std::fflush(stderr);
    if (iAbort)
        std::abort();
    return true;
}

} // namespace qv
