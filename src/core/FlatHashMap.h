#pragma once

// A hash table of small keys (object IDs, pointers, integers) with their values held inline
// in one array: open addressing with linear probing and a power-of-two capacity, so that a
// look-up touches one cache line where a node-based or two-level table touches two or
// three. The lists keep their maps from object IDs and item pointers to counts and items in
// it; those tables reach tens of thousands of entries when a long playlist is loaded.
//
// The key K{} (0, nullptr) is held beside the array, so every key is allowed. Removal
// shifts the entries of the probe run back, leaving no tombstones. Iteration order is that
// of the array (no particular order); an insertion or removal invalidates iterators and
// references. Threads: none of its own; the owner's lock guards it, as with QHash.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

template <class TKey, class TValue> class TFlatHashMap {
    static_assert(
        std::is_integral_v<TKey> || std::is_pointer_v<TKey>, "keys are integers or pointers");

    struct TSlot {
        TKey Key {};
        TValue Value {};
    };

public:
    // Iterates the array, then the zero key's entry when there is one.
    template <bool kConst> class TIterator {
        using TMap = std::conditional_t<kConst, const TFlatHashMap, TFlatHashMap>;

    public:
        TIterator(TMap* iMap, std::size_t iIndex)
            : fMap(iMap)
            , fIndex(iIndex)
        {
            Settle();
        }
        TKey key() const
        {
            return fIndex < fMap->fSlots.size() ? fMap->fSlots[fIndex].Key : TKey {};
        }
        auto& value() const { return fMap->SlotValue(fIndex); }
        TIterator& operator++()
        {
            ++fIndex;
            Settle();
            return *this;
        }
        bool operator==(const TIterator& iOther) const { return fIndex == iOther.fIndex; }
        bool operator!=(const TIterator& iOther) const { return fIndex != iOther.fIndex; }

    private:
        friend class TFlatHashMap;
        // Moves on to the next entry in use (the zero key's index is the array's size).
        void Settle()
        {
            const std::size_t n = fMap->fSlots.size();
            while (fIndex < n && fMap->fSlots[fIndex].Key == TKey {})
                ++fIndex;
            if (fIndex == n && !fMap->fHasZero)
                ++fIndex;
        }
        TMap* fMap;
        std::size_t fIndex;
    };
    using iterator = TIterator<false>;
    using const_iterator = TIterator<true>;

    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(fSize); }
    bool empty() const { return fSize == 0; }

    void clear()
    {
        fSlots.clear();
        fSlots.shrink_to_fit();
        fMask = 0;
        fUsed = 0;
        fSize = 0;
        fHasZero = false;
        fZeroValue = TValue {};
    }

    // Room for iCount entries without growing.
    void reserve(std::ptrdiff_t iCount)
    {
        if (iCount > 0)
            Grow(static_cast<std::size_t>(iCount));
    }

    // The value of iKey, entered with TValue{} when it is missing.
    TValue& operator[](TKey iKey)
    {
        if (iKey == TKey {}) {
            if (!fHasZero) {
                fHasZero = true;
                ++fSize;
            }
            return fZeroValue;
        }
        Grow(fUsed + 1);
        std::size_t i = Home(iKey);
        while (fSlots[i].Key != TKey {}) {
            if (fSlots[i].Key == iKey)
                return fSlots[i].Value;
            i = (i + 1) & fMask;
        }
        fSlots[i].Key = iKey;
        ++fUsed;
        ++fSize;
        return fSlots[i].Value;
    }

    // Asks for the cache line where a look-up of iKey starts, ahead of the insertion or
    // look-up that follows soon: in a table larger than the caches the waits of several
    // tables then overlap instead of coming one after the other.
    void Prefetch(TKey iKey) const
    {
        if (!fSlots.empty())
            __builtin_prefetch(&fSlots[Home(iKey)]);
    }

    TValue value(TKey iKey, const TValue& iDefault = TValue {}) const
    {
        const std::size_t i = IndexOf(iKey);
        return i == End() ? iDefault : SlotValue(i);
    }
    bool contains(TKey iKey) const { return IndexOf(iKey) != End(); }

    const_iterator constFind(TKey iKey) const { return const_iterator(this, IndexOf(iKey)); }
    const_iterator find(TKey iKey) const { return constFind(iKey); }
    iterator find(TKey iKey) { return iterator(this, IndexOf(iKey)); }
    const_iterator cbegin() const { return const_iterator(this, 0); }
    const_iterator cend() const { return const_iterator(this, End()); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, End()); }

    // Removes the entry (which must be one of this map's).
    void erase(iterator iAt) { EraseAt(iAt.fIndex); }
    // False when iKey was not there.
    bool remove(TKey iKey)
    {
        const std::size_t i = IndexOf(iKey);
        if (i == End())
            return false;
        EraseAt(i);
        return true;
    }

private:
    // One past the zero key's index: the index of end().
    std::size_t End() const { return fSlots.size() + 1; }

    std::size_t Home(TKey iKey) const
    {
        std::uint64_t x;
        if constexpr (std::is_pointer_v<TKey>)
            x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(iKey));
        else
            x = static_cast<std::uint64_t>(iKey);
        // The low bits of pointers are alike, and sequential integers must spread.
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<std::size_t>(x) & fMask;
    }

    std::size_t IndexOf(TKey iKey) const
    {
        if (iKey == TKey {})
            return fHasZero ? fSlots.size() : End();
        if (fSlots.empty())
            return End();
        std::size_t i = Home(iKey);
        while (fSlots[i].Key != TKey {}) {
            if (fSlots[i].Key == iKey)
                return i;
            i = (i + 1) & fMask;
        }
        return End();
    }

    const TValue& SlotValue(std::size_t iIndex) const
    {
        return iIndex < fSlots.size() ? fSlots[iIndex].Value : fZeroValue;
    }
    TValue& SlotValue(std::size_t iIndex)
    {
        return iIndex < fSlots.size() ? fSlots[iIndex].Value : fZeroValue;
    }

    // At most half the array in use; grows to hold iUsed entries of the array.
    void Grow(std::size_t iUsed)
    {
        if (iUsed * 2 <= fSlots.size())
            return;
        std::size_t capacity = 16;
        while (capacity < iUsed * 2)
            capacity *= 2;
        std::vector<TSlot> old = std::exchange(fSlots, std::vector<TSlot>(capacity));
        fMask = capacity - 1;
        for (TSlot& slot : old) {
            if (slot.Key == TKey {})
                continue;
            std::size_t i = Home(slot.Key);
            while (fSlots[i].Key != TKey {})
                i = (i + 1) & fMask;
            fSlots[i] = std::move(slot);
        }
    }

    void EraseAt(std::size_t iIndex)
    {
        if (iIndex >= fSlots.size()) {
            if (iIndex == fSlots.size() && fHasZero) {
                fHasZero = false;
                fZeroValue = TValue {};
                --fSize;
            }
            return;
        }
        // Entries after the hole move into it unless their home lies between the hole and
        // them (cyclically).
        std::size_t hole = iIndex;
        std::size_t i = hole;
        for (;;) {
            i = (i + 1) & fMask;
            if (fSlots[i].Key == TKey {})
                break;
            const std::size_t home = Home(fSlots[i].Key);
            const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (stays)
                continue;
            fSlots[hole] = std::move(fSlots[i]);
            hole = i;
        }
        fSlots[hole] = TSlot {};
        --fUsed;
        --fSize;
    }

    std::vector<TSlot> fSlots;
    std::size_t fMask = 0;
    std::size_t fUsed = 0; // entries in the array
    std::size_t fSize = 0; // with the zero key's
    bool fHasZero = false;
    TValue fZeroValue {};
};
