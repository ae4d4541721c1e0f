#pragma once

// A benchmark fixture made once per argument (a library size, a number of campaigns) and
// kept for the whole run, so that the iterations time only the work. The fixtures go at
// exit, before the SQL layer's own globals: the clean-up is registered after the first
// fixture (and so the layer) was made, and runs first.

#include <cstdlib>
#include <map>
#include <memory>

template <class T> T& KeptBenchFixture(int iArgument)
{
    static std::map<int, std::unique_ptr<T>> sKept;
    std::unique_ptr<T>& kept = sKept[iArgument];
    if (!kept) {
        kept = std::make_unique<T>(iArgument);
        static const bool sCleanup = [] {
            std::atexit([] { sKept.clear(); });
            return true;
        }();
        (void)sCleanup;
    }
    return *kept;
}
