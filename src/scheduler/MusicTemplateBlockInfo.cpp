/*
 * Keeps one used flag per block entry and answers which entries are still free. ResetUsedItems
 * must run after Items is set or changed, since the other methods look at the flags alone.
 */
#include "scheduler/MusicTemplateBlockInfo.h"

#include "core/Exception.h"

#include <algorithm>

void TMusicTemplateBlockInfo::ResetUsedItems()
{
    UsedItems.assign(Items ? static_cast<std::size_t>(Items->GetCount()) : 0, false);
}

int TMusicTemplateBlockInfo::UsedItemCount() const
{
    return static_cast<int>(std::count(UsedItems.begin(), UsedItems.end(), true));
}

int TMusicTemplateBlockInfo::GetNextUnused() const
{
    const auto it = std::find(UsedItems.begin(), UsedItems.end(), false);
    if (it == UsedItems.end())
        throw Exception(QStringLiteral("No unused item"));
    return static_cast<int>(it - UsedItems.begin());
}

int TMusicTemplateBlockInfo::GetRandomUnused(const std::function<int(int)>& iRandom) const
{
    const int unused = static_cast<int>(UsedItems.size()) - UsedItemCount();
    if (unused == 0)
        throw Exception(QStringLiteral("No unused item"));
    // k counts down over the free entries only. With flags used, free, used, free and k = 1, index
    // 1 lowers k to 0 and index 3 is returned.
    int k = iRandom(unused);
    for (std::size_t i = 0; i < UsedItems.size(); ++i)
        if (!UsedItems[i] && k-- == 0)
            return static_cast<int>(i);
    throw Exception(QStringLiteral("No unused item"));
}

bool TMusicTemplateBlockInfo::IsUsedUp() const
{
    return UsedItemCount() == static_cast<int>(UsedItems.size());
}
