#pragma once

// The state of one music block during one hour: where its songs come from, how its
// entries are walked, and which entries this hour has used.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/Interface.h"

#include <functional>
#include <vector>

struct TMusicTemplateBlockInfo {
    TDBMusicSource BlockSource = msInternal;
    TDBMusicBlockMode BlockMode = mbmExact;
    Ref<IDBMusicBlockConfig> Items;
    std::vector<bool> UsedItems;

    void ResetUsedItems();
    int UsedItemCount() const;
    // The lowest unused index; raises "No unused item" when there is none.
    int GetNextUnused() const;
    // An unused index chosen by iRandom(u), which answers 0 .. u - 1 for the u unused
    // entries; raises "No unused item" when there is none.
    int GetRandomUnused(const std::function<int(int)>& iRandom) const;
    // An empty block is always used up.
    bool IsUsedUp() const;
};
