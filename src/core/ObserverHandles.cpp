/*
 * Keeps up to two handles in the object and moves them all to a heap vector when a third comes;
 * they stay there even if the count falls again. Lookups scan the handles until a hash index
 * exists beside the vector, and push_back and erase keep the two in step.
 */
#include "core/ObserverHandles.h"

#include <unordered_set>
#include <vector>

struct TObserverHandles::TMore {
    std::vector<TMessageHandle> Handles;
    // Made at kIndexFrom handles, dropped below half of that.
    std::unique_ptr<std::unordered_set<TMessageHandle>> Index;
};

TObserverHandles::TObserverHandles() = default;

TObserverHandles::~TObserverHandles() = default;

TMessageHandle* TObserverHandles::MoreData() const
{
    return fMore->Handles.data();
}

std::size_t TObserverHandles::MoreSize() const
{
    return fMore->Handles.size();
}

bool TObserverHandles::Contains(TMessageHandle iHandle) const
{
    if (fMore && fMore->Index)
        return fMore->Index->count(iHandle) != 0;
    return std::find(cbegin(), cend(), iHandle) != cend();
}

bool TObserverHandles::Add(TMessageHandle iHandle)
{
    if (Contains(iHandle))
        return false;
    push_back(iHandle);
    return true;
}

bool TObserverHandles::Remove(TMessageHandle iHandle)
{
    // With an index, an absent handle is known without a scan.
    if (fMore && fMore->Index && fMore->Index->count(iHandle) == 0)
        return false;
    for (iterator it = end(); it != begin();) {
        if (*--it == iHandle) {
            erase(it);
            return true;
        }
    }
    return false;
}

void TObserverHandles::Replace(TMessageHandle iFormer, TMessageHandle iNext)
{
    if (!fMore && fCount == 1 && fInPlace[0] == iFormer) {
        fInPlace[0] = iNext;
        return;
    }
    // iNext goes to the end even when iFormer was absent; if iNext is already present, it keeps
    // its place.
    Remove(iFormer);
    Add(iNext);
}

void TObserverHandles::push_back(TMessageHandle iHandle)
{
    if (!fMore) {
        if (fCount < kInPlace) {
            fInPlace[fCount++] = iHandle;
            return;
        }
        auto more = std::make_unique<TMore>();
        more->Handles.reserve(2 * kInPlace);
        more->Handles.assign(fInPlace, fInPlace + fCount);
        // Set last, so a failed allocation above leaves the two handles in place usable; from here
        // on fCount is no longer read.
        fMore = std::move(more);
    }
    std::vector<TMessageHandle>& handles = fMore->Handles;
    handles.push_back(iHandle);
    if (fMore->Index) {
        fMore->Index->insert(iHandle);
    } else if (handles.size() >= kIndexFrom) {
        fMore->Index
            = std::make_unique<std::unordered_set<TMessageHandle>>(handles.begin(), handles.end());
    }
}

TObserverHandles::iterator TObserverHandles::erase(iterator iPosition)
{
    const std::ptrdiff_t at = iPosition - begin();
    if (fMore) {
        std::vector<TMessageHandle>& handles = fMore->Handles;
        if (fMore->Index) {
            // Reads *iPosition, so it must run before handles.erase shifts the next handle there.
            fMore->Index->erase(*iPosition);
            // The size is still the old one: going from 8 handles to 7 drops the index.
            if (handles.size() - 1 < kIndexFrom / 2)
                fMore->Index.reset();
        }
        handles.erase(handles.begin() + at);
    } else {
        std::copy(iPosition + 1, end(), iPosition);
        --fCount;
    }
    return begin() + at;
}
