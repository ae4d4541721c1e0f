#pragma once

// The source controls a playlist's players let go of, kept until the playlist's lock is
// free: giving a source control back frees its channel and closes its decoder, which takes
// tens of milliseconds, and the GUI thread waits for that lock to paint. The owner hands
// them over while it holds the lock and lets go of them (ReleaseAll) once its update is
// over. Whatever is still held when the holder goes is let go of then.
//
// Threads: any thread; Hold under the owner's lock, ReleaseAll outside it.

#include "core/Interface.h"

#include <mutex>
#include <vector>

class ISourceControl;

class TSourceControlReleases {
public:
    TSourceControlReleases() = default;
    ~TSourceControlReleases();
    TSourceControlReleases(const TSourceControlReleases&) = delete;
    TSourceControlReleases& operator=(const TSourceControlReleases&) = delete;

    void Hold(Ref<ISourceControl> iControl);
    // Gives every control held back (ReleaseIfFinished) and drops them.
    void ReleaseAll();
    bool IsEmpty();

private:
    std::mutex fMutex;
    std::vector<Ref<ISourceControl>> fHeld;
};
