#include "core/ObserverHandles.h"

#include <unordered_set>

struct TObserverHandles::TIndex {
    std::unordered_set<TMessageHandle> Handles;
};

TObserverHandles::TObserverHandles() = default;

TObserverHandles::~TObserverHandles() = default;

bool TObserverHandles::Contains(TMessageHandle iHandle) const
{
    if (fIndex)
        return fIndex->Handles.count(iHandle) != 0;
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
    if (fIndex && fIndex->Handles.count(iHandle) == 0)
        return false;
    for (iterator it = end(); it != begin();) {
        if (*--it == iHandle) {
            erase(it);
            return true;
        }
    }
    return false;
}

void TObserverHandles::push_back(TMessageHandle iHandle)
{
    if (!fOnHeap) {
        if (fCount < kInPlace) {
            fInPlace[fCount++] = iHandle;
            return;
        }
        fMore.assign(fInPlace, fInPlace + fCount);
        fOnHeap = true;
    }
    fMore.push_back(iHandle);
    if (fIndex) {
        fIndex->Handles.insert(iHandle);
    } else if (fMore.size() >= kIndexFrom) {
        fIndex = std::make_unique<TIndex>();
        fIndex->Handles.insert(fMore.begin(), fMore.end());
    }
}

TObserverHandles::iterator TObserverHandles::erase(iterator iPosition)
{
    const std::ptrdiff_t at = iPosition - begin();
    if (fIndex) {
        fIndex->Handles.erase(*iPosition);
        if (fMore.size() - 1 < kIndexFrom / 2)
            fIndex.reset();
    }
    if (fOnHeap)
        fMore.erase(fMore.begin() + at);
    else {
        std::copy(iPosition + 1, end(), iPosition);
        --fCount;
    }
    return begin() + at;
}
