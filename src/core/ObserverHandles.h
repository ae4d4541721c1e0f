#pragma once

// The message handles of an object's observers, in the order they came. Nearly every
// object has none or one (its list), so two are kept in place and only more go to the
// heap: a loaded list of thousands of items then makes no allocation per item for it, and
// the handles take 24 bytes of the object. An object that many observe (an item in the
// layouts of many nested containers) keeps an index of them besides, so that adding one
// does not scan all the others.

#include "core/CoreTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

class TObserverHandles {
public:
    using iterator = TMessageHandle*;

    TObserverHandles();
    ~TObserverHandles();
    TObserverHandles(const TObserverHandles&) = delete;
    TObserverHandles& operator=(const TObserverHandles&) = delete;

    iterator begin() { return fMore ? MoreData() : fInPlace; }
    iterator end() { return begin() + Size(); }
    bool empty() const { return Size() == 0; }
    std::size_t Size() const { return fMore ? MoreSize() : fCount; }

    // Appends the handle unless it is present; false when it was.
    bool Add(TMessageHandle iHandle);
    // Removes the handle; false when it was absent. The handle is looked for from the
    // newest: observers mostly leave in the reverse order they came.
    bool Remove(TMessageHandle iHandle);
    bool Contains(TMessageHandle iHandle) const;
    // Removes iFormer and then adds iNext, as Remove and Add would; an object's only
    // handle is replaced where it stands.
    void Replace(TMessageHandle iFormer, TMessageHandle iNext);

    // Appends the handle, which must not be present.
    void push_back(TMessageHandle iHandle);
    // Removes the handle at iPosition; gives the position of the one that followed it.
    iterator erase(iterator iPosition);

private:
    // The index is made at this many handles and dropped when they are fewer than half.
    static constexpr std::size_t kIndexFrom = 16;
    static constexpr std::size_t kInPlace = 2;
    // The handles once they are more than fit in place, and their index.
    struct TMore;

    TMessageHandle* MoreData() const;
    std::size_t MoreSize() const;
    const TMessageHandle* cbegin() const { return fMore ? MoreData() : fInPlace; }
    const TMessageHandle* cend() const { return cbegin() + Size(); }

    TMessageHandle fInPlace[kInPlace] = {};
    std::uint32_t fCount = 0; // the handles in place, until they move to the heap for good
    std::unique_ptr<TMore> fMore;
};
