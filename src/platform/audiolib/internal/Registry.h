#pragma once

// TRegistry: the layer's global state: the channel handle table, the handles of syncs,
// DSPs and effects, the calling thread's last error, and the sync thread that runs
// the procedures of syncs without MixTime.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/BoundedQueue.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace audiolib {

class TChannel;

class TRegistry {
public:
    static TRegistry& Instance();

    static void SetError(TErrorCode iCode);
    static TErrorCode Error();

    // Channels. // any thread but the audio thread
    THandle AddChannel(std::shared_ptr<TChannel> iChannel);
    std::shared_ptr<TChannel> FindChannel(THandle iHandle);
    std::shared_ptr<TChannel> RemoveChannel(THandle iHandle);
    // How many channel handles are live (benchmarks and tests). // any thread
    std::size_t ChannelCount();
    // The live channels as they stand (tests). // any thread but the audio thread
    std::vector<std::shared_ptr<TChannel>> Channels();

    // A fresh handle for a sync, DSP or effect (never 0). // any thread
    THandle NewHandle();

    // Effects: the channel each one's handle reaches. // any thread but the audio thread
    void MapFX(THandle iFX, const std::shared_ptr<TChannel>& iChannel);
    void UnmapFX(THandle iFX);
    void UnmapFX(const std::vector<THandle>& iFXs);
    std::shared_ptr<TChannel> ChannelOfFX(THandle iFX);
    // How many effect handles are mapped (benchmarks and tests). // any thread
    std::size_t EffectCount();

    // Syncs that run on the sync thread must be registered while they exist.
    void AddLiveSync(THandle iSync);
    // Unregisters the syncs and waits until none of them is running (unless called on
    // the sync thread). Never with a channel lock held.
    void RemoveLiveSyncs(const std::vector<THandle>& iSyncs);
    // Queues a call for the sync thread. // audio thread too: no lock, no allocation
    // iOneTime: the sync is unregistered after the call. False when the queue (4096
    // calls) is full: the call is dropped.
    bool QueueSync(TSyncProc* iProc, void* iUser, THandle iSync, THandle iChannel,
        std::uint32_t iData, bool iOneTime);
    // Blocks until every sync call queued before it has run (tests and shutdown).
    void DrainSyncs();

private:
    TRegistry();
    void SyncThread();

    struct TSyncCall {
        TSyncProc* Proc = nullptr;
        void* User = nullptr;
        THandle Sync = 0;
        THandle Channel = 0;
        std::uint32_t Data = 0;
        bool OneTime = false;
    };

    std::mutex fMutex;
    struct TSlot {
        std::uint32_t Generation = 1;
        std::shared_ptr<TChannel> Channel;
    };
    std::vector<TSlot> fSlots;
    std::vector<std::uint32_t> fFree;
    std::unordered_map<THandle, std::weak_ptr<TChannel>> fFX;
    std::atomic<THandle> fNextHandle { 1 };

    std::mutex fLiveMutex;
    std::unordered_set<THandle> fLiveSyncs;
    std::mutex fDispatchMutex; // held while a sync procedure runs on the sync thread
    TBoundedQueue<TSyncCall, 4096> fQueue;
    std::counting_semaphore<1 << 20> fWake { 0 };
    std::atomic<std::uint64_t> fQueued { 0 };
    std::atomic<std::uint64_t> fDone { 0 };
    std::thread fThread;
};

} // namespace audiolib
