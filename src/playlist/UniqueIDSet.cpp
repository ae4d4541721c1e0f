/*
 * A hash set with linear probing. The slots refer by number to fTexts and fHashes, which grow in
 * step and keep the order of insertion. Insert makes room before it searches; nothing is ever
 * removed, so a free slot ends a search.
 */
#include "playlist/UniqueIDSet.h"

#include <functional>
#include <string_view>

namespace {

std::uint32_t TagOf(std::uint64_t iHash)
{
    return static_cast<std::uint32_t>(iHash >> 32);
}

} // namespace

std::uint64_t TUniqueIDSet::HashOf(const QString& iID)
{
    return std::hash<std::u16string_view> {}(std::u16string_view(
        reinterpret_cast<const char16_t*>(iID.constData()), static_cast<std::size_t>(iID.size())));
}

std::size_t TUniqueIDSet::Find(const QString& iID, std::uint64_t iHash) const
{
    // The mask works because the table size is a power of two. The table must not be empty and
    // must have a free slot, or the loop would not end.
    const std::size_t mask = fSlots.size() - 1;
    const std::uint32_t tag = TagOf(iHash);
    for (std::size_t i = iHash & mask;; i = (i + 1) & mask) {
        // The tag spares most text comparisons; equal tags still need one, since different texts
        // can share a hash.
        const TSlot slot = fSlots[i];
        if (slot.Text == 0 || (slot.Tag == tag && fTexts[slot.Text - 1] == iID))
            return i;
    }
}

void TUniqueIDSet::Grow(std::size_t iCapacity)
{
    // With 16 slots, 8 texts fit; the ninth needs 18 and doubles the table to 32.
    if (iCapacity * 2 <= fSlots.size())
        return;
    std::size_t capacity = 16;
    while (capacity < iCapacity * 2) // at most half full
        capacity *= 2;
    fSlots.assign(capacity, TSlot {});
    const std::size_t mask = capacity - 1;
    // The kept hashes place each text again without reading it; the texts are distinct, so any
    // free slot will do.
    for (std::size_t k = 0; k < fHashes.size(); ++k) {
        std::size_t i = fHashes[k] & mask;
        while (fSlots[i].Text != 0)
            i = (i + 1) & mask;
        fSlots[i] = { TagOf(fHashes[k]), static_cast<std::uint32_t>(k + 1) };
    }
}

void TUniqueIDSet::Reserve(std::size_t iCount)
{
    Grow(fTexts.size() + iCount);
    fTexts.reserve(fTexts.size() + iCount);
    fHashes.reserve(fHashes.size() + iCount);
}

bool TUniqueIDSet::Insert(const QString& iID)
{
    // Must come before the slot is looked up: growing replaces the table and would leave the
    // reference dangling.
    Grow(fTexts.size() + 1);
    const std::uint64_t hash = HashOf(iID);
    TSlot& slot = fSlots[Find(iID, hash)];
    if (slot.Text != 0)
        return false;
    fTexts.push_back(iID);
    fHashes.push_back(hash);
    slot = { TagOf(hash), static_cast<std::uint32_t>(fTexts.size()) };
    return true;
}

bool TUniqueIDSet::Contains(const QString& iID) const
{
    // Before the first insertion there is no table to search.
    return !fSlots.empty() && fSlots[Find(iID, HashOf(iID))].Text != 0;
}
