// A stand-in body of the update cycle and the automation: automation switches and runs
// but plays nothing by itself, and the cycle only does the playback control's closing
// steps (recycle bin, finished background sources, content-modified check). Goes when
// PlaybackAutomation.cpp lands.

#include "playout/PlaybackAutomation.h"

#include "playout/PlaybackControl.h"

class TPlaybackAutomation::TUpdateThread { };

TPlaybackAutomation::TPlaybackAutomation(TPlaybackControl& iOwner)
    : fOwner(iOwner)
{
}

TPlaybackAutomation::~TPlaybackAutomation() = default;

void TPlaybackAutomation::DoUpdate()
{
    fOwner.FlushToRecycleBin();
    fOwner.DropFinishedBackgroundSources();
    fOwner.CheckContentModified();
    fForceNext = false;
}

void TPlaybackAutomation::SetAutomation(bool iValue)
{
    if (!fOwner.DoGetOptions().Contains(plcoAllowAutomation) || iValue == fAutomation)
        return;
    fAutomation = iValue;
    fAutomationPlaying.store(false);
    fAutomationPlayer = -1;
    fOwner.AddChanges(TPlaybackControl::cdAutomation);
}

void TPlaybackAutomation::Play()
{
    if (!fAutomation)
        return;
    fAutomationPlaying.store(true);
    fOwner.AddChanges(TPlaybackControl::cdAutomationPlaying);
}

void TPlaybackAutomation::Stop()
{
    fAutomationPlaying.store(false);
    fOwner.AddChanges(TPlaybackControl::cdAutomationPlaying);
}

void TPlaybackAutomation::Next() { }

void TPlaybackAutomation::ForceNext()
{
    fForceNext = true;
    Next();
}

void TPlaybackAutomation::Jump(const Ref<IPlaylistItem>&, bool) { }

void TPlaybackAutomation::StartUpdateThread() { }

void TPlaybackAutomation::StopUpdateThread() { }
