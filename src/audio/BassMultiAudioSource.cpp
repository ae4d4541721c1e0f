/*
 * Plays a container's timeline through a decoding mixer of its own, which a multiplexer fills with
 * the sub-items, and converts that mixer's byte position back to timeline seconds. Seeks, changed
 * playlists, loops and returns to an armed position all end in RestartAt, which moves the
 * multiplexer's schedule and resumes only a source that was plugged in. Sub-item events arrive
 * through two callbacks and become log tickets and action runs; those that come while the start is
 * armed wait in fStartedWhileArmed until Start replays them.
 */
#include "audio/BassMultiAudioSource.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassCueDataIntf.h"
#include "audio/BassMixer.h"
#include "audio/BassStreamMultiplexer.h"

#include "app/actions/ActionsIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/BaseMessage.h"
#include "core/InstanceDataIntf.h"
#include "core/TimedStartLoggerIntf.h"
#include "core/LoggerIntf.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"
#include "audio/intf/FileDataIntf.h"

#include <algorithm>

const TClassInfo& TBassMultiAudioSource::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassMultiAudioSource, TBaseBassFileAudioSource>(
        "TBassMultiAudioSource", Attributes());
    return sInfo;
}

TBassMultiAudioSource::TBassMultiAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, const Ref<IBassMixer>& iMixer,
    TAudioPurpose iPurpose, bool iFailsafe)
    : TBaseBassFileAudioSource(iInstance, iItem, iPlaybackDeviceID, iMixer)
{
    // The stream only decodes: it makes no sound itself and advances as data is pulled from it.
    // The End flag lets it finish when no source is left in it, where it would otherwise go on
    // with silence.
    fChannel = audiolib::CreateMixerStream(static_cast<std::uint32_t>(iMixer->GetSamplerate()),
        static_cast<std::uint32_t>(iMixer->GetChannelCount()),
        audiolib::mixer::End | audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
    BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), fChannel != 0);
    try {
        fChannelMixer
            = Ref<IBassMixer>(NewObject<TBassMixer>(fInstance, fChannel, iMixer->GetRegionCount()));
        fMultiplexer = Ref<TBassStreamMultiplexer>(NewObject<TBassStreamMultiplexer>(
            fInstance, fChannelMixer, iItems, iRegions, iPurpose, iFailsafe, fMutex));
        // Both callbacks hold a bare this, so the destructor clears them before it lets go of the
        // multiplexer.
        fMultiplexer->OnItemStarted
            = [this](const Ref<IPlaylistItem>& iSubItem, std::uint8_t iRegion) {
                  DoItemStarted(iSubItem, iRegion);
              };
        fMultiplexer->OnItemStopped
            = [this](const Ref<IPlaylistItem>& iSubItem) { DoItemStopped(iSubItem); };
        fMultiplexerObserver = GetMessageHandle();
        fMultiplexer->AddObserver(fMultiplexerObserver);
        SetupChannel();
        // The mix has the device mixer's channels, regions included: it joins them as
        // they are.
        fMatrixFlags = 0;
    } catch (...) {
        // This class's destructor does not run when its constructor throws, so the multiplexer and
        // then the channel it feeds are given up here.
        fMultiplexer = nullptr;
        ReleaseChannel();
        throw;
    }
}

TBassMultiAudioSource::~TBassMultiAudioSource()
{
    // Marked first, so that during the teardown HandleMessage skips its own part and DoStop
    // returns before it touches fMultiplexer.
    MarkDeleting();
    LeaveMixer();
    fPluggedIn = false;
    if (fMultiplexer) {
        fMultiplexer->OnItemStarted = nullptr;
        fMultiplexer->OnItemStopped = nullptr;
        fMultiplexer->RemoveObserver(fMultiplexerObserver);
        fMultiplexer = nullptr;
    }
    // With the callbacks cleared, no stop event will come for sub-items still sounding; dropping
    // their tickets ends their log entries.
    fLoggingTickets.clear();
    ReleaseChannel();
    fChannelMixer = nullptr;
}

HRESULT TBassMultiAudioSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IMultiAudioSource>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassFileAudioSource::QueryInterface(iIID, oObject);
}

void TBassMultiAudioSource::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseBassFileAudioSource::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    // Several file changes collapse into one notification: while the flag is set, further ones add
    // no message.
    if (iMessage->GetMessageType() == QLatin1String("MULTIPLEXER_FILECHANGE")
        && !fContentChangeNotified) {
        AddPendingMessage(QStringLiteral("AUDIOSOURCE_CONTENTCHANGE"));
        fContentChangeNotified = true;
    }
}

void TBassMultiAudioSource::DoStart()
{
    if (fPluggedIn)
        return;
    fMultiplexer->PlaybackStarted();
    TBaseBassFileAudioSource::DoStart();
}

void TBassMultiAudioSource::Start()
{
    TUpdateScope update(this);
    TBaseBassFileAudioSource::Start();
    // The sub-items that began while the mixer played the armed timeline ahead of this
    // start begin their log entries and actions now, after the container's own entry, each
    // at the moment its timeline placed it.
    const std::optional<TDateTime> start = DoGetStartTime();
    // The list is moved out before the loop, so DoItemStarted can append to the emptied member
    // without disturbing the iteration.
    for (const auto& [item, region] : std::exchange(fStartedWhileArmed, {})) {
        std::optional<TDateTime> at;
        if (start)
            for (std::int32_t i = 0; i < fMultiplexer->GetItemCount(); ++i) {
                // Example: a timeline set at 10 s and an item with offset 20 and cue-in 2.5 give
                // 12.5 s after the container's start, divided by kSecondsPerDay because TDateTime
                // counts days. An item whose start lies before the set position is clamped to 0
                // and gets the container's own start time.
                const TBassStreamMultiplexer::TItemInfo info = fMultiplexer->GetItemInfo(i);
                if (info.Item == item)
                    at = *start
                        + std::max(0.0, info.Offset + info.CueIn - fMultiplexer->GetStartPosition())
                            / kSecondsPerDay;
            }
        DoItemStarted(item, region, at);
    }
    update.End();
}

void TBassMultiAudioSource::DoPause()
{
    fMultiplexer->PlaybackPaused();
    TBaseBassFileAudioSource::DoPause();
}

void TBassMultiAudioSource::DoStop()
{
    if (IsDeleting())
        return;
    // The schedule, the cue offset and the cue data's start position go to 0 together; RestartAt
    // keeps the same three in step.
    DoPause();
    fMultiplexer->ResetAllChannels(0);
    SetCueOffset(0);
    if (Ref<IBassCueData> cueData = Supports<IBassCueData>(fCueData))
        cueData->SetStartPos(0);
    fLastStartedItem = nullptr;
}

void TBassMultiAudioSource::DoReset()
{
    // An armed timeline stays where it was armed, and may be sounding from there already.
    if (!IsStartArmed())
        DoSetPosition(0);
}

void TBassMultiAudioSource::DoSetOptions(TAudioSourceOptions iValue)
{
    TBaseBassFileAudioSource::DoSetOptions(iValue);
    // Looping starts the whole timeline again at its end (DoEOF), not the mixer.
    fCallbackInfo.AutoLoop = false;
}

double TBassMultiAudioSource::DoGetDuration()
{
    return fMultiplexer->GetDuration();
}

double TBassMultiAudioSource::DoGetPosition()
{
    // A failed query gives a negative position, which counts as 0. The multiplexer knows the byte
    // at which the current schedule began and the timeline second that belongs to it: with the
    // mixer at 14 s, a schedule begun at 4 s and a start position of 30 s, the result is 10 + 30 =
    // 40 s.
    const std::int64_t position = std::max<std::int64_t>(0, audiolib::GetPosition(fChannel));
    return BytesToSeconds(position - fMultiplexer->GetStartChannelPos())
        + fMultiplexer->GetStartPosition();
}

void TBassMultiAudioSource::RestartAt(double iPosition, const Ref<IMultiPlaylist>& iPlaylist)
{
    TUpdateScope update(this);
    // Read before the pause, so that the decision to resume rests on the state at entry.
    const bool playing = fPluggedIn;
    if (playing)
        DoPause();
    fLastStartedItem = nullptr;
    // The changed timeline goes in before the reset, which then schedules from the new data.
    if (iPlaylist)
        fMultiplexer->SyncInfo(iPlaylist);
    fMultiplexer->ResetAllChannels(iPosition);
    SetCueOffset(iPosition);
    if (Ref<IBassCueData> cueData = Supports<IBassCueData>(fCueData))
        cueData->SetStartPos(iPosition);
    if (playing)
        DoStart();
    update.End();
}

void TBassMultiAudioSource::ReturnToArmedPosition(std::int64_t iBytes)
{
    // The same conversion as in DoGetPosition, for a given byte position. It comes before
    // RestartAt, whose reset sets a new schedule start.
    const double position = BytesToSeconds(iBytes - fMultiplexer->GetStartChannelPos())
        + fMultiplexer->GetStartPosition();
    // RestartAt pauses only a plugged-in source, so the multiplexer is told here in any case.
    fMultiplexer->PlaybackPaused();
    RestartAt(position, {});
}

void TBassMultiAudioSource::DoSetPosition(double iValue)
{
    RestartAt(iValue, {});
}

void TBassMultiAudioSource::SyncPlaylist(const Ref<IMultiPlaylist>& iPlaylist)
{
    // The argument is evaluated before the call, so the position is read while the old schedule
    // still holds.
    RestartAt(GetPosition(), iPlaylist);
}

QString TBassMultiAudioSource::DoGetDynamicTitle()
{
    return fLastStartedItem ? GetItemTitleArtist(fLastStartedItem) : QString();
}

void TBassMultiAudioSource::DoEOF()
{
    // A looping container skips the base's end handling altogether and goes back through
    // RestartAt.
    if (fOptions.Contains(asoLoop)) {
        DoSetPosition(0);
        return;
    }
    TBaseBassFileAudioSource::DoEOF();
}

void TBassMultiAudioSource::DoItemStarted(
    const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion, std::optional<TDateTime> iAt)
{
    TUpdateScope update(this);
    fLastStartedItem = iItem;
    // The dynamic title changes at once, but the log entry and actions wait: Start passes the
    // stored pair through this method again with its time.
    if (IsStartArmed()) {
        fStartedWhileArmed.emplace_back(iItem, iRegion);
        update.End();
        return;
    }
    if (fOptions.Contains(asoLogging) && !iItem->GetOptions().Contains(pioNoLogging)
        && !(fItem && fItem->GetOptions().Contains(pioNoLogging)))
        if (Ref<ILogger> logger = fInstance ? fInstance->GetLogger() : nullptr) {
            // Only a replayed start carries a time. A logger without ITimedStartLogger gets the
            // plain StartLog call instead.
            const Ref<ITimedStartLogger> timed
                = iAt ? Supports<ITimedStartLogger>(logger) : nullptr;
            fLoggingTickets[iItem.get()] = timed
                ? timed->StartLogAt(iItem, iRegion, fPlaybackDeviceID, *iAt)
                : logger->StartLog(iItem, iRegion, fPlaybackDeviceID);
        }
    if (fOptions.Contains(asoWorkActionLists))
        RunActionsAsync(iItem->GetStartActions());
    update.End();
}

void TBassMultiAudioSource::DoItemStopped(const Ref<IPlaylistItem>& iItem)
{
    TUpdateScope update(this);
    // A sub-item that stops before Start has taken the list over is dropped from it, so no log
    // entry is begun later for something already over.
    std::erase_if(
        fStartedWhileArmed, [&](const auto& iStarted) { return iStarted.first == iItem; });
    // Releasing the ticket ends the log entry.
    fLoggingTickets.erase(iItem.get());
    if (fOptions.Contains(asoWorkActionLists))
        RunActionsAsync(iItem->GetStopActions());
    update.End();
}

double TBassMultiAudioSource::GetItemOffset(std::int32_t iIndex)
{
    return fMultiplexer->GetItemInfo(iIndex).Offset;
}

std::vector<double> TBassMultiAudioSource::ItemStarts()
{
    std::vector<double> starts;
    for (std::int32_t i = 0; i < fMultiplexer->GetItemCount(); ++i) {
        const TBassStreamMultiplexer::TItemInfo info = fMultiplexer->GetItemInfo(i);
        starts.push_back(info.Offset + info.CueIn);
    }
    return starts;
}

double TBassMultiAudioSource::FindNextOffset(double, double iBefore)
{
    // The unnamed first argument is not used; the search runs from the current position. With
    // starts at 0, 60 and 120, a duration of 180 and iBefore 5, position 70 gives 115 and position
    // 130 gives 175. The found flag lets the first later start replace the duration whatever their
    // order.
    const double p = GetPosition();
    double best = fMultiplexer->GetDuration();
    bool found = false;
    for (const double start : ItemStarts())
        if (start > p && (!found || start < best)) {
            best = start;
            found = true;
        }
    return std::max(best - iBefore, 0.0);
}

double TBassMultiAudioSource::FindPreviousOffset(double, double iBefore)
{
    // The comparison is strict, so exactly on a start the item before it is chosen: with starts at
    // 0, 60 and 120 and iBefore 5, position 120 gives 55. Position 30 finds 0, and the result is
    // held at 0.
    const double p = GetPosition();
    double best = 0;
    for (const double start : ItemStarts())
        if (start < p)
            best = std::max(best, start);
    return std::max(best - iBefore, 0.0);
}
