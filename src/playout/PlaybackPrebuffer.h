#pragma once

// TPlaybackPrebuffer: keeps the next few waiting items of a playback control ready to
// play. Its thread "PlaybackControl PrebufferThread" builds an on-air source control for
// one place at a time, without the control's lock, and parks it in the place's metadata,
// where a player that opens the item takes it over. At most PrebufferCount built and
// stopped controls stay parked ahead of playout (0 or less: none).
//
// Each build runs on a worker thread of its own. The thread waits for it a moment; a build
// that takes longer (an address whose server stalls) goes on by itself and the thread
// turns to the next place, so that one slow item never keeps the items after it from being
// ready. At most kMaxBuilds builds run at once; a place being built is passed over but
// counts towards PrebufferCount.
//
// A place is built for when it waits, its item plays and lets itself be prebuffered, it
// is neither an overflow nor failed before, and no player holds it. A build whose item
// was edited, moved away or got a control meanwhile is dropped; a failed build marks the
// place pisfPrebufferError with one warning, and the place is not tried again. Played and
// skipped places lose their parked controls.
//
// Threads: its own thread reads under the control's read lock and stores inside an update
// of the control; Start and Stop are called by the control's constructor and destructor.

#include "core/EngineStopwatch.h"
#include "core/Interface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class IPlaylistItem;
class IPlaylistItemMetadata;
class ISourceControl;
class TPlaybackControl;
class TSimpleThread;

class TPlaybackPrebuffer {
public:
    explicit TPlaybackPrebuffer(TPlaybackControl& iOwner);
    ~TPlaybackPrebuffer();
    TPlaybackPrebuffer(const TPlaybackPrebuffer&) = delete;
    TPlaybackPrebuffer& operator=(const TPlaybackPrebuffer&) = delete;

    void Start();
    // Terminates, wakes and joins the thread and the builds still running.
    void Stop();

    // How long the build for the item has been running, in milliseconds; -1 when none
    // runs for it. // any thread
    std::int64_t BuildingMs(const Ref<IPlaylistItem>& iItem);

    static constexpr int kMaxBuilds = 4;
    // How long the thread waits for a build before it turns to the next place.
    static constexpr std::uint32_t kSlowBuildMs = 250;

private:
    // The next place to build for; none when enough are parked or none is eligible.
    Ref<IPlaylistItem> ChooseTarget();
    // Builds for the item and parks the result when the place still wants it.
    void BuildAndStore(const Ref<IPlaylistItem>& iItem);
    // Starts the build on a worker and waits for it up to kSlowBuildMs.
    void StartBuild(TSimpleThread& iThread, const Ref<IPlaylistItem>& iItem);
    // Joins the workers that are done (all of them with iAll).
    void JoinBuilds(bool iAll);
    int RunningBuilds();
    Ref<ISourceControl> Build(const Ref<IPlaylistItem>& iItem);
    void SetPrebuffering(const Ref<IPlaylistItem>& iItem, bool iValue);
    void ThreadBody();

    struct TBuild {
        std::unique_ptr<TSimpleThread> Thread;
        std::shared_ptr<std::atomic<bool>> Done;
        Ref<IPlaylistItem> Item;
        TEngineStopwatch Started;
    };

    TPlaybackControl& fOwner;
    std::unique_ptr<TSimpleThread> fThread;
    std::atomic<bool> fStopping { false };
    std::mutex fBuildsLock;
    std::vector<TBuild> fBuilds;
};
