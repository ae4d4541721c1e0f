/*
 * Keeps one process-wide graph of containers and the items they hold, and searches it to refuse a
 * cycle. TryHold searches and records under a single lock, so two threads cannot each add one half
 * of a cycle. Keys are bare addresses that hold no reference, so an object has to be passed
 * through the same pointer every time.
 */
#include "playlist/ContainerNesting.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Per container: the aggregated items its content holds, with how many places hold each.
using THeld = std::unordered_map<IInterface*, int>;

std::mutex sMutex;
std::unordered_map<IInterface*, THeld> sHolds;

bool DoReaches(IInterface* iItem, IInterface* iContainer)
{
    // The item itself is the first candidate, so a container never accepts itself. The seen set
    // keeps an item shared by several containers from being searched twice.
    std::vector<IInterface*> pending { iItem };
    std::unordered_set<IInterface*> seen { iItem };
    while (!pending.empty()) {
        IInterface* next = pending.back();
        pending.pop_back();
        if (next == iContainer)
            return true;
        const auto held = sHolds.find(next);
        if (held == sHolds.end())
            continue;
        for (const auto& [inner, count] : held->second)
            if (seen.insert(inner).second)
                pending.push_back(inner);
    }
    return false;
}

} // namespace

bool TContainerNesting::Reaches(IInterface* iItem, IInterface* iContainer)
{
    std::lock_guard lock(sMutex);
    return DoReaches(iItem, iContainer);
}

bool TContainerNesting::TryHold(IInterface* iContainer, IInterface* iItem)
{
    std::lock_guard lock(sMutex);
    if (DoReaches(iItem, iContainer))
        return false;
    // With two places holding an item the count is 2; one Release leaves 1 and the link stands.
    ++sHolds[iContainer][iItem];
    return true;
}

void TContainerNesting::Release(IInterface* iContainer, IInterface* iItem)
{
    std::lock_guard lock(sMutex);
    const auto held = sHolds.find(iContainer);
    if (held == sHolds.end())
        return;
    const auto item = held->second.find(iItem);
    if (item != held->second.end() && --item->second <= 0)
        held->second.erase(item);
    if (held->second.empty())
        sHolds.erase(held);
}

void TContainerNesting::ReleaseAll(IInterface* iContainer)
{
    std::lock_guard lock(sMutex);
    sHolds.erase(iContainer);
}
