#pragma once

// TPlaybackPrebuffer: keeps the next few waiting items of a playback control ready to
// play. Its thread "PlaybackControl PrebufferThread" builds an on-air source control for
// one place at a time, without the control's lock, and parks it in the place's metadata,
// where a player that opens the item takes it over. At most PrebufferCount built and
// stopped controls stay parked ahead of playout (0 or less: none).
//
// A place is built for when it waits, its item plays and lets itself be prebuffered, it
// is neither an overflow nor failed before, and no player holds it. A build whose item
// was edited, moved away or got a control meanwhile is dropped; a failed build marks the
// place pisfPrebufferError with one warning, and the place is not tried again. Played and
// skipped places lose their parked controls.
//
// Threads: its own thread reads under the control's read lock and stores inside an update
// of the control; Start and Stop are called by the control's constructor and destructor.

#include "core/Interface.h"

#include <memory>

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
    // Terminates, wakes and joins the thread.
    void Stop();

private:
    // The next place to build for; none when enough are parked or none is eligible.
    Ref<IPlaylistItem> ChooseTarget();
    // Builds for the item and parks the result when the place still wants it.
    void BuildAndStore(TSimpleThread& iThread, const Ref<IPlaylistItem>& iItem);
    Ref<ISourceControl> Build(const Ref<IPlaylistItem>& iItem);
    void SetPrebuffering(const Ref<IPlaylistItem>& iItem, bool iValue);
    void ThreadBody();

    TPlaybackControl& fOwner;
    std::unique_ptr<TSimpleThread> fThread;
};
