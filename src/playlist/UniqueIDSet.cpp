#include "playlist/UniqueIDSet.h"

#include <functional>
#include <string_view>

std::uint64_t TUniqueIDSet::HashOf(const QString& iID)
{
    return std::hash<std::u16string_view> {}(std::u16string_view(
        reinterpret_cast<const char16_t*>(iID.constData()), static_cast<std::size_t>(iID.size())));
}

std::size_t TUniqueIDSet::Find(const QString& iID, std::uint64_t iHash) const
{
    const std::size_t mask = fSlots.size() - 1;
    for (std::size_t i = iHash & mask;; i = (i + 1) & mask) {
        const TSlot& slot = fSlots[i];
        if (!slot.Used || (slot.Hash == iHash && slot.Text == iID))
            return i;
    }
}

void TUniqueIDSet::Grow(std::size_t iCapacity)
{
    std::size_t capacity = 16;
    while (capacity < iCapacity * 2) // at most half full
        capacity *= 2;
    if (capacity <= fSlots.size())
        return;
    std::vector<TSlot> old(capacity);
    old.swap(fSlots);
    for (TSlot& slot : old)
        if (slot.Used)
            fSlots[Find(slot.Text, slot.Hash)] = std::move(slot);
}

void TUniqueIDSet::Reserve(std::size_t iCount)
{
    Grow(fSize + iCount);
}

bool TUniqueIDSet::Insert(const QString& iID)
{
    Grow(fSize + 1);
    const std::uint64_t hash = HashOf(iID);
    TSlot& slot = fSlots[Find(iID, hash)];
    if (slot.Used)
        return false;
    slot = { hash, iID, true };
    ++fSize;
    return true;
}

bool TUniqueIDSet::Contains(const QString& iID) const
{
    return !fSlots.empty() && fSlots[Find(iID, HashOf(iID))].Used;
}
