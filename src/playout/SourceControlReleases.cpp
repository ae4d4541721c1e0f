/*
 * Parks controls under a mutex and releases them outside it.
 */
#include "playout/SourceControlReleases.h"

#include "playout/SourceControlIntf.h"

TSourceControlReleases::~TSourceControlReleases()
{
    ReleaseAll();
}

void TSourceControlReleases::Hold(Ref<ISourceControl> iControl)
{
    if (!iControl)
        return;
    const std::lock_guard lock(fMutex);
    fHeld.push_back(std::move(iControl));
}

void TSourceControlReleases::ReleaseAll()
{
    std::vector<Ref<ISourceControl>> held;
    {
        const std::lock_guard lock(fMutex);
        if (fHeld.empty())
            return;
        // Swapped out so that Hold need not wait for a slow release.
        held.swap(fHeld);
    }
    for (Ref<ISourceControl>& control : held) {
        // An exception from one control neither stops the remaining releases nor escapes through
        // the destructor.
        try {
            control->ReleaseIfFinished();
        } catch (...) {
        }
        control = nullptr;
    }
}

bool TSourceControlReleases::IsEmpty()
{
    const std::lock_guard lock(fMutex);
    return fHeld.empty();
}
