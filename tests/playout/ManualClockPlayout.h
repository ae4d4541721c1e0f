#pragma once

// What a run of a playback control on the manual engine clock waits for, so that what
// the mix renders does not depend on the machine's speed: the start of the next item
// armed in the mixer before its frame comes, and the notifications of each step of the
// output gone through the players and the control. Shared by the render test and the
// benchmark of a day of transitions.

#include "playout/PlaybackAutomation.h"
#include "playout/PlaybackControl.h"
#include "playout/OrdinaryPlayerControl.h"
#include "playout/SourceControlIntf.h"

#include "audio/ManualEngineClock.h"
#include "core/InstanceDataIntf.h"
#include "core/UpdateScope.h"
#include "support/QueueBarrier.h"
#include "support/TestSupport.h"

#include "platform/audiolib/internal/Registry.h"

namespace playouttest {

// Whether the item's start waits in the mixer, or it plays (or played) already.
inline bool StartArmed(TPlaybackControl& iControl, const Ref<IPlaylistItem>& iItem)
{
    TReadScope read(&iControl);
    const Ref<IPlaylistItemMetadata> metadata = iControl.GetMetadataOfItem(iItem);
    if (!metadata || metadata->GetState() != pisNormal)
        return true;
    return iControl.Automation().GetArmedItem() == iItem;
}

// Whether the item is ready to start: loaded in a player, or its source control built
// ahead for its start (or it plays, or played, already).
inline bool Ready(TPlaybackControl& iControl, const Ref<IPlaylistItem>& iItem)
{
    TReadScope read(&iControl);
    const Ref<IPlaylistItemMetadata> metadata = iControl.GetMetadataOfItem(iItem);
    if (!metadata || metadata->GetState() != pisNormal)
        return true;
    if (iControl.Automation().HoldsControlFor(iItem))
        return true;
    const std::int32_t player = iControl.GetPlayerOfItem(iItem);
    return player >= 0 && iControl.DoGetPlayer(player).GetState() == psLoaded;
}

// Whether the mixer has started the armed item and the automation has not taken it over.
inline bool StartAwaitsTakeOver(TPlaybackControl& iControl)
{
    TReadScope read(&iControl);
    return iControl.Automation().IsArmedStartTakenUp();
}

// The notifications of the output's latest step have gone through the source controls',
// the players' and the control's queues, twice over, as one hands on to the next, and a
// start the mixer made in the step has been taken over (what the automation arms next
// depends on it). False when a queue did not answer in time.
inline bool Settle(IInstanceData& iInstance, TPlaybackControl& iControl)
{
    const Ref<IMessageDispatcher> dispatcher = iInstance.GetMessageDispatcher();
    bool passed = true;
    int rounds = 2;
    for (int round = 0; round < rounds; ++round) {
        for (std::int32_t n = 0; n < iControl.GetPlayerCount(); ++n) {
            TPlayerControl& player = iControl.DoGetPlayer(n);
            const Ref<ISourceControl> source = player.GetOnAirSourceControl();
            passed = testsupport::PassQueues(dispatcher,
                         { Ref<IInterface>(source.get()),
                             Ref<IInterface>(static_cast<IPlayerControl*>(&player)) })
                && passed;
        }
        passed = testsupport::PassQueues(
                     dispatcher, { Ref<IInterface>(static_cast<IPlaylist*>(&iControl)) })
            && passed;
        // A take-over that waits for another turn of the automation (a jump to a fixed
        // time), and its own notifications after it.
        if (round + 1 == rounds && rounds == 2 && StartAwaitsTakeOver(iControl)) {
            passed = testsupport::WaitFor([&] { return !StartAwaitsTakeOver(iControl); }) && passed;
            rounds = 4;
        }
    }
    return passed;
}

// Moves the clock and the output on by iFrames (iPlay plays them) with the control's lock
// held, so that no cycle arms or withdraws a start in the middle of a pull, then lets the
// layer's notifications go up.
template <class TPlay>
void Step(
    TPlaybackControl& iControl, TManualEngineClock& iClock, std::uint64_t iFrames, TPlay&& iPlay)
{
    {
        TReadScope hold(&iControl);
        iClock.Advance(iFrames);
        iPlay(iFrames);
    }
    audiolib::TRegistry::Instance().DrainSyncs();
}

} // namespace playouttest
