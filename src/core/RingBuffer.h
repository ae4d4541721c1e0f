#pragma once

// A bounded first-in, first-out buffer that keeps the newest values: once it holds its
// capacity, each new value takes the place of the oldest one, which is handed back. No
// value is shifted; storage grows up to the capacity as values arrive, and stays then.
// Not thread-safe: the owner guards it.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

template <class T> class TRingBuffer {
public:
    explicit TRingBuffer(std::size_t iCapacity = 0)
        : fCapacity(iCapacity)
    {
    }

    std::size_t Capacity() const { return fCapacity; }
    std::size_t Size() const { return fSize; }
    bool Empty() const { return fSize == 0; }

    // Value iIndex, 0 being the oldest.
    const T& At(std::size_t iIndex) const { return fItems[(fHead + iIndex) % fItems.size()]; }
    const T& Front() const { return At(0); }

    // Appends iValue; when the buffer was full, the oldest value goes to oDropped (with a
    // capacity of 0 that is iValue itself). Returns whether a value was dropped.
    bool Push(T iValue, std::optional<T>& oDropped)
    {
        if (fCapacity == 0) {
            oDropped = std::move(iValue);
            return true;
        }
        if (fSize < fCapacity) {
            // Not full yet: the values are in order from index 0, so growing appends.
            if (fItems.size() < fCapacity)
                fItems.push_back(std::move(iValue));
            else
                fItems[(fHead + fSize) % fItems.size()] = std::move(iValue);
            ++fSize;
            return false;
        }
        oDropped = std::exchange(fItems[fHead], std::move(iValue));
        fHead = (fHead + 1) % fItems.size();
        return true;
    }

    // Keeps the newest iCapacity values; returns how many older ones were dropped.
    std::size_t SetCapacity(std::size_t iCapacity)
    {
        if (iCapacity == fCapacity)
            return 0;
        const std::size_t keep = std::min(fSize, iCapacity);
        const std::size_t dropped = fSize - keep;
        std::vector<T> items;
        items.reserve(keep);
        for (std::size_t i = dropped; i < fSize; ++i)
            items.push_back(std::move(fItems[(fHead + i) % fItems.size()]));
        fItems = std::move(items);
        fHead = 0;
        fSize = keep;
        fCapacity = iCapacity;
        return dropped;
    }

private:
    std::vector<T> fItems;
    std::size_t fCapacity;
    std::size_t fHead = 0;
    std::size_t fSize = 0;
};
