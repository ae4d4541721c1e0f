#pragma once

// Waits (60 s at most) until the connection's playlist cache has made a pass, waking its
// thread while it waits.

#include "db/BaseDBConnection.h"

#include "support/TestSupport.h"

#include <chrono>

inline bool WaitForPlaylistCachePass(TBaseDBConnection& ioConnection)
{
    return testsupport::WaitFor(
        [&] {
            ioConnection.WakePlaylistCache();
            return ioConnection.CachePassCount() >= 1;
        },
        std::chrono::seconds(60));
}
