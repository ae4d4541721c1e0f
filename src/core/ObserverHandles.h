#pragma once

// The message handles of an object's observers, in the order they came. Nearly every
// object has none or one (its list), so two are kept in place and only more go to the
// heap: a loaded list of thousands of items then makes no allocation per item for it.

#include "core/CoreTypes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class TObserverHandles {
public:
    using iterator = TMessageHandle*;

    iterator begin() { return fOnHeap ? fMore.data() : fInPlace; }
    iterator end() { return begin() + Size(); }
    bool empty() const { return Size() == 0; }
    std::size_t Size() const { return fOnHeap ? fMore.size() : fCount; }

    void push_back(TMessageHandle iHandle)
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
    }
    // Removes the handle at iPosition; gives the position of the one that followed it.
    iterator erase(iterator iPosition)
    {
        const std::ptrdiff_t at = iPosition - begin();
        if (fOnHeap)
            fMore.erase(fMore.begin() + at);
        else {
            std::copy(iPosition + 1, end(), iPosition);
            --fCount;
        }
        return begin() + at;
    }

private:
    static constexpr std::size_t kInPlace = 2;

    TMessageHandle fInPlace[kInPlace] = {};
    std::size_t fCount = 0; // the handles in place, until they move to the heap for good
    bool fOnHeap = false;
    std::vector<TMessageHandle> fMore;
};
