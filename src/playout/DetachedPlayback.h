#pragma once

// TDetachedPlayback: the detached plays that a playback control starts from inside its
// lock (a padded linked item, "PLAY_DETACHED"). Each item's on-air source control is built
// on a worker thread of its own, without the control's lock, so that a source that stalls
// while it opens holds up nobody; the worker then posts "PLAYBACKCONTROL_DETACHEDREADY" to
// the control, which takes the finished opens over (TakeFinished) and plays them as
// background sources. An open that failed comes back with its error and no control.
//
// Threads: Open and TakeFinished under the control's lock; the workers touch only their
// own open. The destructor joins the workers still running.

#include "audio/intf/PlaybackDeviceSet.h"
#include "core/Interface.h"
#include "core/CoreTypes.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class IInstanceData;
class IPlaylistItem;
class ISourceControl;
class TSimpleThread;

class TDetachedPlayback {
public:
    // What one open gave: a stopped control, or the error that kept it from being built.
    struct TFinished {
        Ref<IPlaylistItem> Item;
        Ref<ISourceControl> SourceControl;
        QString Error;
    };

    TDetachedPlayback(
        const Ref<IInstanceData>& iInstance, TMessageHandle iTarget, TObjectID iSender);
    ~TDetachedPlayback();
    TDetachedPlayback(const TDetachedPlayback&) = delete;
    TDetachedPlayback& operator=(const TDetachedPlayback&) = delete;

    // Starts building the item's source control on the devices.
    void Open(const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices);
    // The opens that have finished since the last call, in the order they were asked for.
    std::vector<TFinished> TakeFinished();

private:
    struct TOpen;

    Ref<IInstanceData> fInstance;
    TMessageHandle fTarget;
    TObjectID fSender;
    std::mutex fLock;
    std::vector<std::shared_ptr<TOpen>> fOpens;
};
