/*
 * Issues and resolves handles, and runs sync procedures on a thread of its own. Channels live in
 * reusable slots whose generation is part of the handle, so a handle kept after removal no longer
 * matches. Syncs and effects draw their handles from a plain counter. Queued sync calls pass from
 * QueueSync through the queue to SyncThread, which runs a call only while its sync is registered
 * as live; RemoveLiveSyncs relies on the lock order there.
 */
#include "platform/audiolib/internal/Registry.h"

#include "platform/audiolib/internal/Channel.h"
#include "platform/thread/GuardedThread.h"

namespace audiolib {

namespace {
    thread_local TErrorCode tLastError = TErrorCode::OK;
    thread_local bool tOnSyncThread = false;
    // The low 16 bits of a channel handle hold the slot index plus one, so 0xFFFF slots is the
    // most they can tell apart.
    constexpr std::uint32_t kMaxSlots = 0xFFFF;
} // namespace

TRegistry& TRegistry::Instance()
{
    // Never destroyed: channels and procedures may outlive every other static object,
    // and the sync thread simply ends with the process.
    static TRegistry* registry = new TRegistry;
    return *registry;
}

TRegistry::TRegistry()
{
    // Started in the constructor's body, once the queue, semaphore and mutexes that SyncThread
    // uses at once are constructed.
    fThread = platformthread::StartGuardedThread("sync", [this] { SyncThread(); });
}

void TRegistry::SetError(TErrorCode iCode)
{
    tLastError = iCode;
}

TErrorCode TRegistry::Error()
{
    return tLastError;
}

THandle TRegistry::AddChannel(std::shared_ptr<TChannel> iChannel)
{
    std::lock_guard lock(fMutex);
    std::uint32_t index;
    if (!fFree.empty()) {
        index = fFree.back();
        fFree.pop_back();
    } else {
        if (fSlots.size() >= kMaxSlots)
            return 0;
        index = static_cast<std::uint32_t>(fSlots.size());
        fSlots.emplace_back();
    }
    TSlot& slot = fSlots[index];
    slot.Channel = std::move(iChannel);
    // Slot 2 in generation 1 gives 0x10003. Neither half is ever 0, which leaves 0 free to mean
    // failure.
    const THandle handle = (slot.Generation << 16) | (index + 1);
    // Set while the table is locked, so nobody can find the channel before it knows its handle.
    slot.Channel->SetHandle(handle);
    return handle;
}

std::shared_ptr<TChannel> TRegistry::FindChannel(THandle iHandle)
{
    const std::uint32_t index = (iHandle & 0xFFFF) - 1;
    std::lock_guard lock(fMutex);
    if ((iHandle & 0xFFFF) == 0 || index >= fSlots.size()
        || fSlots[index].Generation != (iHandle >> 16))
        return nullptr;
    return fSlots[index].Channel;
}

std::size_t TRegistry::ChannelCount()
{
    std::lock_guard lock(fMutex);
    return fSlots.size() - fFree.size();
}

std::vector<std::shared_ptr<TChannel>> TRegistry::Channels()
{
    std::lock_guard lock(fMutex);
    std::vector<std::shared_ptr<TChannel>> result;
    for (const TSlot& slot : fSlots)
        if (slot.Channel)
            result.push_back(slot.Channel);
    return result;
}

std::shared_ptr<TChannel> TRegistry::RemoveChannel(THandle iHandle)
{
    const std::uint32_t index = (iHandle & 0xFFFF) - 1;
    std::lock_guard lock(fMutex);
    if ((iHandle & 0xFFFF) == 0 || index >= fSlots.size()
        || fSlots[index].Generation != (iHandle >> 16) || !fSlots[index].Channel)
        return nullptr;
    TSlot& slot = fSlots[index];
    // Moved out to the caller, so that if this was the last reference, the channel is destroyed
    // after fMutex is released.
    auto channel = std::move(slot.Channel);
    slot.Channel.reset();
    // Runs from 1 to 0xFFFF and then back to 1, skipping 0. After 0x10003 is removed, the same
    // slot is next handed out as 0x20003.
    slot.Generation = (slot.Generation % 0xFFFF) + 1;
    fFree.push_back(index);
    return channel;
}

THandle TRegistry::NewHandle()
{
    // The counter wraps around after the last value; the second draw steps over 0.
    THandle h = fNextHandle.fetch_add(1, std::memory_order_relaxed);
    if (h == 0)
        h = fNextHandle.fetch_add(1, std::memory_order_relaxed);
    return h;
}

void TRegistry::MapFX(THandle iFX, const std::shared_ptr<TChannel>& iChannel)
{
    std::lock_guard lock(fMutex);
    // Held as a weak pointer, so the mapping doesn't keep the channel alive. ChannelOfFX then
    // returns null, though the entry still counts until it is unmapped.
    fFX[iFX] = iChannel;
}

void TRegistry::UnmapFX(THandle iFX)
{
    std::lock_guard lock(fMutex);
    fFX.erase(iFX);
}

void TRegistry::UnmapFX(const std::vector<THandle>& iFXs)
{
    if (iFXs.empty())
        return;
    std::lock_guard lock(fMutex);
    for (const THandle fx : iFXs)
        fFX.erase(fx);
}

std::size_t TRegistry::EffectCount()
{
    std::lock_guard lock(fMutex);
    return fFX.size();
}

std::shared_ptr<TChannel> TRegistry::ChannelOfFX(THandle iFX)
{
    std::lock_guard lock(fMutex);
    const auto it = fFX.find(iFX);
    return it == fFX.end() ? nullptr : it->second.lock();
}

void TRegistry::AddLiveSync(THandle iSync)
{
    std::lock_guard lock(fLiveMutex);
    fLiveSyncs.insert(iSync);
}

void TRegistry::RemoveLiveSyncs(const std::vector<THandle>& iSyncs)
{
    if (iSyncs.empty())
        return;
    {
        std::lock_guard lock(fLiveMutex);
        for (THandle h : iSyncs)
            fLiveSyncs.erase(h);
    }
    // Passing through the mutex waits out a call that found its sync live before the erase; later
    // calls find it gone. The sync thread already holds this mutex while it runs a procedure and
    // would deadlock here. fLiveMutex must be released first, because SyncThread takes it while
    // holding fDispatchMutex.
    if (!tOnSyncThread)
        std::lock_guard barrier(fDispatchMutex);
}

bool TRegistry::QueueSync(TSyncProc* iProc, void* iUser, THandle iSync, THandle iChannel,
    std::uint32_t iData, bool iOneTime)
{
    if (!fQueue.Push(TSyncCall { iProc, iUser, iSync, iChannel, iData, iOneTime }))
        return false;
    fQueued.fetch_add(1, std::memory_order_release);
    // Released after the push, so the woken thread finds the call in the queue.
    fWake.release();
    return true;
}

void TRegistry::DrainSyncs()
{
    // Calls queued later don't extend the wait. Must not be used inside a sync procedure, whose
    // own call counts as done only after it returns.
    const std::uint64_t target = fQueued.load(std::memory_order_acquire);
    while (fDone.load(std::memory_order_acquire) < target)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void TRegistry::SyncThread()
{
    tOnSyncThread = true;
    for (;;) {
        fWake.acquire();
        TSyncCall call;
        // One wake may empty the queue for several pushes; the wakes left over then find nothing
        // and go back to waiting.
        while (fQueue.Pop(call)) {
            {
                std::lock_guard dispatch(fDispatchMutex);
                bool live;
                {
                    std::lock_guard lock(fLiveMutex);
                    live = fLiveSyncs.count(call.Sync) != 0;
                    // Struck off before the procedure runs, so a second queued call of a one-time
                    // sync is skipped. fLiveMutex is free again by then, which lets the procedure
                    // add or remove syncs.
                    if (live && call.OneTime)
                        fLiveSyncs.erase(call.Sync);
                }
                if (live && call.Proc) {
                    try {
                        call.Proc(call.Sync, call.Channel, call.Data, call.User);
                    } catch (...) {
                        // A procedure's failure stays with it.
                    }
                }
            }
            // Skipped calls count too; otherwise DrainSyncs would wait for them forever.
            fDone.fetch_add(1, std::memory_order_release);
        }
    }
}

} // namespace audiolib
