/*
 * Runs one audio source as a deck that can be played, paused, faded, cut and looped, and reports
 * what happens to observers. Construction builds or takes the source, and the set-up after it
 * applies the class's options and the item's settings. Commands then change the source and fState
 * inside an update, while notifications coming back from the source enter through HandleMessage
 * and end, loop or fade the playback. Messages gathered on the way wait in fPendingMessages until
 * NotifyChange sends them after the change message. Fades, cuts and ends are armed in the source
 * ahead of time where it supports that, and marker notifications do the work otherwise. The arming
 * depends on fState, fOptions and the item's markers, so code that changes one of these has to arm
 * again.
 */
#include "playout/SourceControl.h"

#include "playout/EOFWarningCueDataItem.h"
#include "playout/PlayoutRoutines.h"

#include "audio/BassAudioSourceIntf.h"

#include "playlist/CueData.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <cmath>

namespace {

// A new volume.
constexpr std::uint32_t kVolumeChanged = 0x1;

// Rounds down rather than towards zero, so the result lies in [0, 1) for negative values too:
// -0.25 gives 0.75.
double TimeOfDay(TDateTime iValue)
{
    return iValue - std::floor(iValue);
}

} // namespace

// Both arguments may carry a date; it is dropped first. Fix time 00:00 against a reading of 23:59
// gives 0 - 0.99931, which is at most -0.5, so one day is added and the result is about +0.00069,
// one minute forward. A gap of exactly half a day comes out as +0.5 from either side, because the
// first test is strict and the second is not.
TDateTime TimeCorrectionTowards(TDateTime iFixTime, TDateTime iTimeOfDay)
{
    double result = TimeOfDay(iFixTime) - TimeOfDay(iTimeOfDay);
    if (result > 0.5)
        result -= 1.0;
    else if (result <= -0.5)
        result += 1.0;
    return result;
}

// --- TBaseSourceControl ----------------------------------------------------------------

const TClassInfo& TBaseSourceControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseSourceControl, TUpdateObject>(
        "TBaseSourceControl", Attributes(MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

// Builds the source in the body and not in the initialiser list, so that a missing item is
// reported before it is asked for a source.
TBaseSourceControl::TBaseSourceControl(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose)
    : TUpdateObject(iInstance)
    , fItem(iItem)
{
    if (!fItem)
        throw Exception(QStringLiteral("No item to play"));
    fSource = fItem->BuildSource(iDevices, iPurpose);
    Init();
}

TBaseSourceControl::TBaseSourceControl(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource)
    : TUpdateObject(iInstance)
    , fSource(iSource)
    , fItem(iItem)
{
    if (!fItem)
        throw Exception(QStringLiteral("No item to play"));
    Init();
}

Ref<ISourceControl> TBaseSourceControl::CreateMulti(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions,
    const Ref<IPlaybackDevice>& iDevice, TAudioPurpose iPurpose)
{
    return MakeMulti<TBaseSourceControl>(iInstance, iItem, iItems, iRegions, iDevice, iPurpose);
}

// Resolves a missing item first, since the device needs one to build the source. The replacement
// comes from the instance's factory, so a call with neither item nor instance throws. The item
// used is returned with the source, and the control must be made from this pair to observe the
// right item.
TBaseSourceControl::TBuiltSource TBaseSourceControl::BuildMultiSource(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
    const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions,
    const Ref<IPlaybackDevice>& iDevice, TAudioPurpose iPurpose)
{
    TBuiltSource built { iItem, {} };
    if (!built.Item) {
        Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : nullptr;
        if (!factory)
            throw Exception(QStringLiteral("No item to play"));
        built.Item = factory->CreateSilencePlaylistItem();
    }
    if (!iDevice)
        throw Exception(QStringLiteral("No playback device"));
    built.Source = iDevice->BuildMultiSource(built.Item, iItems, iRegions, iPurpose, false);
    return built;
}

// Shared end of both constructors. It calls no hook of a subclass, because virtual calls made here
// would not reach the subclass yet; AfterConstruction does that part.
void TBaseSourceControl::Init()
{
    fChangeMessage = QStringLiteral("SOURCECONTROL_CHANGE");
    if (!fSource)
        throw Exception(QStringLiteral("The item built no audio source"));
    // May be null for a source without a meter; GetLevels tests for it.
    fSourceLevelInfo = fSource->GetLevelInfo();
    // The IDs are kept so that HandleMessage can tell the two senders apart by comparing numbers.
    fItemObjectID = fItem->GetObjectID();
    fSourceObjectID = fSource->GetObjectID();
    fIsCueable = fItem->IsCueable();
    // For an item that is not cueable fDuration stays 0, and code that uses positions checks
    // fIsCueable before it asks the source.
    if (fIsCueable) {
        fSource->Reset();
        fDuration = fSource->GetDuration();
        fItem->SetDuration(fDuration);
    }
    // One marker object serves the control for its whole life; ApplyItemSettings moves it and puts
    // it into each new marker list.
    fEOFWarningCueDataItem = Ref<IEOFWarningCueDataItem>(
        static_cast<IEOFWarningCueDataItem*>(NewObject<TEOFWarningCueDataItem>(fInstance)));
    // Comes last: the SetDuration above is done before the control listens to the item, and an
    // exception thrown earlier leaves no observer registered.
    ObserveItemAndSource(true);
}

// Runs once the object is complete, so InitOptions reaches the subclass's version. The options go
// first because the item settings are applied under them.
void TBaseSourceControl::AfterConstruction()
{
    {
        TUpdateScope update(this);
        InitOptions();
        ApplyItemSettings();
        // Drops the change flags that the set-up itself raised, before the update ends, so the
        // initial values do not count as a change.
        fChanged = 0;
        update.End();
    }
    TUpdateObject::AfterConstruction();
}

TBaseSourceControl::~TBaseSourceControl()
{
    // A subclass's stop hook cannot run from here: the subclasses that count playbacks end
    // their counts in their own destructors.
    ObserveItemAndSource(false);
    fSourceLevelInfo = nullptr;
    fSource = nullptr;
}

HRESULT TBaseSourceControl::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISourceControl, ILevelInfo>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// Adds or removes the control as observer of both objects. Asking twice for the same state does
// nothing, which keeps adds and removes in pairs, and the removal uses the handle stored when
// observing began.
void TBaseSourceControl::ObserveItemAndSource(bool iObserve)
{
    if (iObserve == fObserving)
        return;
    if (iObserve) {
        fObserverHandle = GetMessageHandle();
        fItem->AddObserver(fObserverHandle);
        fSource->AddObserver(fObserverHandle);
    } else {
        if (fItem)
            fItem->RemoveObserver(fObserverHandle);
        if (fSource)
            fSource->RemoveObserver(fObserverHandle);
    }
    fObserving = iObserve;
}

Ref<IPlaylistItem> TBaseSourceControl::GetItem()
{
    return ReadField(fItem);
}

// Hands out the control itself, not the source's meter; callers reach the source's levels through
// GetLevels.
Ref<ILevelInfo> TBaseSourceControl::GetLevelInfo()
{
    return Ref<ILevelInfo>(static_cast<ILevelInfo*>(this));
}

std::vector<float> TBaseSourceControl::GetLevels()
{
    const Ref<ILevelInfo> levels = ReadField(fSourceLevelInfo);
    return levels ? levels->GetLevels() : std::vector<float>();
}

bool TBaseSourceControl::IsPlaying()
{
    TReadScope read(this);
    return fSource->GetIsPlaying();
}

// An item that is not cueable has no position and reads as 0.
double TBaseSourceControl::GetPosition()
{
    TReadScope read(this);
    return fIsCueable ? fSource->GetPosition() : 0.0;
}

// Seconds of clock time since the last Play, from a millisecond counter. Seeking, tempo and loop
// restarts do not affect it, and resuming after a pause counts from 0 again.
double TBaseSourceControl::GetPlaybackDuration()
{
    return static_cast<double>(TickCount64() - ReadField(fStartTickCount)) / 1000.0;
}

// True only while playing or fading, with a warning time set, and strictly past the warning
// position.
bool TBaseSourceControl::IsAfterEOFWarning()
{
    TReadScope read(this);
    return fEOFWarning > 0 && fSource->IsCueable() && IsRunning()
        && fSource->GetPosition() > fEOFWarningPosition;
}

// Only records the state and flags the change. Callers do the work on the source and call the stop
// hook themselves, and a repeated state raises no flag.
void TBaseSourceControl::SetState(TSourceControlState iValue)
{
    if (fState == iValue)
        return;
    fState = iValue;
    fChanged |= kAllChanges;
}

void TBaseSourceControl::AddPendingMessage(const QString& iType, const QVariantList& iData)
{
    if (IsDeleting())
        NotifyObserversWithData(iType, iData);
    else
        fPendingMessages.append({ iType, iData });
}

void TBaseSourceControl::NotifyChange()
{
    TUpdateObject::NotifyChange();
    // Each message is taken off the list before it is sent, so one added by an observer meanwhile
    // goes out in the same loop and none is sent twice.
    while (!fPendingMessages.isEmpty()) {
        const TPendingMessage message = fPendingMessages.takeFirst();
        NotifyObserversWithData(message.Type, message.Data);
    }
    // Carries out the release that ReleaseIfFinished put off. A paused control counts as finished
    // here too, since IsRunning covers playing and fading alone. The flag is cleared first, so a
    // nested notification cannot release again.
    if (fReleaseWhenFinished && !IsRunning()) {
        fReleaseWhenFinished = false;
        if (const Ref<IBassReleasableSource> source = Supports<IBassReleasableSource>(fSource))
            source->ReleasePlayback();
    }
}

// Pushes the item's settings into the source. Called at set-up, on a message from the item and on
// a new warning time, so it has to work in any state. Items that are not cueable get the
// amplification alone.
void TBaseSourceControl::ApplyItemSettings()
{
    fSource->SetAmplification(static_cast<float>(fItem->GetAmplification()));
    if (!fIsCueable)
        return;
    // The warning counts back from the Outro marker if the instance asks for that and the marker
    // is set, otherwise from the effective end. With an end at 180 s and a warning of 15 s it
    // falls at 165 s; a warning of 200 s is held at 0.
    double reference = 0;
    if (fInstance && fInstance->GetOptions().Contains(goOutroEOFWarning))
        reference = fItem->GetEffectiveCuePosition(ptOutro);
    if (reference <= 0)
        reference = fItem->GetEffectivePlaybackEnd();
    fEOFWarningPosition = std::max(0.0, reference - fEOFWarning);
    fEOFWarningCueDataItem->SetPosition(fEOFWarningPosition);

    // A copy, so that the warning marker never enters the item's own list.
    Ref<ICueData> cueData(static_cast<ICueData*>(NewObject<TCueData>(fInstance)));
    if (const Ref<ICueData> own = fItem->GetCueData())
        cueData->AssignCopy(Ref<ISerializable>(own));
    if (fEOFWarning > 0)
        cueData->Add(Ref<IInterface>(fEOFWarningCueDataItem));
    fSource->SetCueData(cueData);

    // Rewinds in the stopped state alone; in the other states a reset would throw away the current
    // position.
    if (fState == scsStopped)
        fSource->Reset();
    if (fSource->IsCueable()) {
        fSource->SetTempo(static_cast<float>(fItem->GetTempo()));
        fSource->SetPitch(static_cast<float>(fItem->GetPitch()));
        fSource->SetVolumeEnvelope(fItem->GetVolumeEnvelope());
    }
    // The markers may have moved.
    if (fState == scsPlaying)
        ArmMarkerFade();
}

// Seeking away from the end turns scsEOF into scsPaused, because Play accepts only stopped and
// paused controls.
void TBaseSourceControl::SetPosition(double iValue)
{
    TUpdateScope update(this);
    if (fIsCueable) {
        fSource->SetPosition(iValue);
        if (fState == scsEOF)
            SetState(scsPaused);
    }
    update.End();
}

// Copies loop, logging and action-list options to the source, touching just those that differ
// between the old and the new set. Other options the source holds keep their value.
void TBaseSourceControl::SetOptions(TSourceControlOptions iValue)
{
    TUpdateScope update(this);
    if (!(iValue == fOptions)) {
        const TSourceControlOptions old = fOptions;
        fOptions = iValue;
        TAudioSourceOptions sourceOptions = fSource->GetOptions();
        const auto mirror = [&](TSourceControlOption iOption, TAudioSourceOption iSourceOption) {
            if (old.Contains(iOption) == iValue.Contains(iOption))
                return;
            if (iValue.Contains(iOption))
                sourceOptions.Include(iSourceOption);
            else
                sourceOptions.Exclude(iSourceOption);
        };
        mirror(scoLogging, asoLogging);
        mirror(scoWorkActionLists, asoWorkActionLists);
        mirror(scoLoop, asoLoop);
        fSource->SetOptions(sourceOptions);
        // These three options decide whether and where the marker fade and the end are armed, so a
        // change to one of them during playback arms both afresh.
        if (old.Contains(scoAutoFadeOut) != iValue.Contains(scoAutoFadeOut)
            || old.Contains(scoAutoCueOut) != iValue.Contains(scoAutoCueOut)
            || old.Contains(scoLoop) != iValue.Contains(scoLoop))
            ArmMarkerFade();
        fChanged |= fDefaultChangedDetails;
    }
    update.End();
}

void TBaseSourceControl::SetVolume(float iValue)
{
    TUpdateScope update(this);
    if (fVolume != iValue) {
        fVolume = iValue;
        // During a fade the value is only stored, so that it does not disturb the fade. A loop
        // restart and the Cue Out marker pass the stored value to the source.
        if (fState != scsFading)
            fSource->SetVolume(fVolume);
        // ORed in: flags raised earlier in the same update (a state change) stay.
        fChanged |= kVolumeChanged;
    }
    update.End();
}

void TBaseSourceControl::SetEOFWarning(double iValue)
{
    TUpdateScope update(this);
    if (fEOFWarning != iValue) {
        fEOFWarning = iValue;
        // The warning position and the marker list both depend on this value, so the whole list is
        // built again.
        ApplyItemSettings();
        fChanged |= fDefaultChangedDetails;
    }
    update.End();
}

void TBaseSourceControl::SetFadeDuration(double iValue)
{
    UpdateFieldDefault(fFadeDuration, iValue);
}

void TBaseSourceControl::SetPreroll(double iValue)
{
    UpdateFieldDefault(fPreroll, iValue);
}

// Starts from stopped or paused. At scsEOF it does nothing: SetPosition, Stop or EndMon has to
// move the control out of that state first.
void TBaseSourceControl::Play()
{
    TUpdateScope update(this);
    if (fState == scsStopped || fState == scsPaused) {
        // Time and position are taken before the source starts and before DoStarted, which may
        // change the instance's time correction.
        fStartTime = fInstance ? fInstance->FakeNow() : Now();
        if (fIsCueable)
            fStartPosition = fSource->GetPosition();
        fAfterStartNext = false;
        fSource->Start();
        fStartTickCount = TickCount64();
        DoStarted();
        SetState(scsPlaying);
        // Needs scsPlaying to arm anything, so it has to follow SetState.
        ArmMarkerFade();
    }
    update.End();
}

// Works on a fading control as well. What was armed is withdrawn before the source halts; the next
// Play arms it again.
void TBaseSourceControl::Pause()
{
    TUpdateScope update(this);
    if (IsRunning()) {
        DisarmMarkerFade();
        fSource->Pause();
        DoStopped();
        SetState(scsPaused);
    }
    update.End();
}

void TBaseSourceControl::Stop()
{
    TUpdateScope update(this);
    DisarmMarkerFade();
    {
        // Groups halt and rewind into one update of the source.
        TUpdateScope sourceUpdate(fSource.get());
        if (fSource->GetIsPlaying())
            fSource->Stop();
        if (fIsCueable)
            fSource->Reset();
        sourceUpdate.End();
    }
    // Checked before the state changes: a control already paused or at its end has run its stop
    // hook, and a second call would count one playback down twice.
    if (IsRunning())
        DoStopped();
    SetState(scsStopped);
    update.End();
}

// Ignored while a fade is running, so a repeated command does not start the fade over.
void TBaseSourceControl::FadeOut()
{
    TUpdateScope update(this);
    if (fState == scsPlaying)
        StartFade(false);
    update.End();
}

// Takes the first positive length of the item's, the control's and the instance's. A marker fade
// on a cueable item instead runs to the item's fade end: marker at 170 s, fade end at 176 s,
// length 6 s. Both are cut to what the source has left, so a 5 s fade at 178 s of 180 s lasts 2 s.
// A looping item is not shortened, since its end does not stop it.
double TBaseSourceControl::FadeLength(bool iMarkerFade, double iPosition)
{
    double length = fItem->GetFadeDuration();
    if (length <= 0)
        length = fFadeDuration;
    if (length <= 0)
        length = fInstance ? fInstance->GetDefaultFadeDuration() : 0.0;
    if (fIsCueable && !fOptions.Contains(scoLoop)) {
        if (iMarkerFade)
            length = fItem->GetFadeEnd() - iPosition;
        length = std::min(length, fSource->GetDuration() - iPosition);
    }
    return std::max(0.0, length);
}

// Moves the control into scsFading, and tells the source to fade unless an armed fade has already
// begun there. For example, with a cut armed at 60.0 s and the source at 60.02 s, a fade command
// changes the state and posts the message but starts no second fade.
void TBaseSourceControl::StartFade(bool iMarkerFade)
{
    if (fState != scsPlaying)
        return;
    // The armed fade began at the marker's frame already. A fade by hand ends by itself:
    // the end armed for the marker's fade would cut it.
    if (!iMarkerFade)
        DisarmEnd();
    // A cut armed at a position the source has reached began its fade there already.
    const bool cutBegun = fCutArmed && fIsCueable && fSource->GetPosition() >= fCutPosition;
    if (!(iMarkerFade && fFadeArmed) && !cutBegun)
        fSource->FadeOut(FadeLength(iMarkerFade, fIsCueable ? fSource->GetPosition() : 0.0));
    fFadeArmed = false;
    fCutArmed = false;
    SetState(scsFading);
    AddPendingMessage(QStringLiteral("SOURCECONTROL_FADE"));
}

// Markers at 0 count as not set. With Fade Out at 170 s, fade end at 176 s, a source of 180 s and
// both options on, a Cue Out at 174 s gives 174 and one at 178 s gives 176.
double TBaseSourceControl::EndInMix(
    const Ref<IPlaylistItem>& iItem, TSourceControlOptions iOptions, double iDuration)
{
    if (!iItem || !iItem->IsCueable() || iOptions.Contains(scoLoop))
        return -1;
    const TCuePositions positions = iItem->GetEffectiveCuePositions();
    double end = -1;
    if (iOptions.Contains(scoAutoFadeOut) && positions[ptFadeOut] > 0)
        end = std::min(iItem->GetFadeEnd(), iDuration);
    if (iOptions.Contains(scoAutoCueOut) && positions[ptCueOut] > 0
        && (end < 0 || positions[ptCueOut] < end))
        end = positions[ptCueOut];
    return end;
}

// Arms a fade of ordinary, not marker, length at iPosition in place of the marker's fade. Returns
// false if the source cannot schedule fades, the item is not cueable or the control is not in
// scsPlaying. If the source refuses, the marker's fade is armed again.
bool TBaseSourceControl::ArmCut(double iPosition)
{
    TUpdateScope update(this);
    Ref<IBassScheduledFade> fade = Supports<IBassScheduledFade>(fSource);
    bool ok = fade && fIsCueable && fState == scsPlaying;
    // The same cut asked for again keeps the fade as it was armed.
    if (ok && !(fCutArmed && std::fabs(iPosition - fCutPosition) < 0.001)) {
        fFadeArmed = false;
        fCutArmed = fade->ArmFadeOut(iPosition, FadeLength(false, iPosition));
        fCutPosition = iPosition;
        ok = fCutArmed;
        if (!ok)
            ArmMarkerFade();
    }
    update.End();
    return ok;
}

void TBaseSourceControl::DisarmCut()
{
    TUpdateScope update(this);
    if (fCutArmed) {
        // Has to be cleared before ArmMarkerFade, which would otherwise arm the cut again.
        fCutArmed = false;
        if (Ref<IBassScheduledFade> fade = Supports<IBassScheduledFade>(fSource))
            fade->DisarmFadeOut();
        if (fState == scsPlaying)
            ArmMarkerFade();
    }
    update.End();
}

// Brings what is armed in the source into line with state, options and markers. A source that
// cannot schedule fades is served by DoMarker, which starts the fade when the marker's
// notification arrives.
void TBaseSourceControl::ArmMarkerFade()
{
    const double fadeOut = fIsCueable ? fItem->GetEffectiveCuePosition(ptFadeOut) : 0.0;
    Ref<IBassScheduledFade> fade = Supports<IBassScheduledFade>(fSource);
    if (fCutArmed) {
        // The cut stands in for the marker's fade (one that has begun runs on).
        if (fade && fState == scsPlaying)
            fade->ArmFadeOut(fCutPosition, FadeLength(false, fCutPosition));
        ArmEnd();
        return;
    }
    if (fade && fState == scsPlaying && fadeOut > 0 && fOptions.Contains(scoAutoFadeOut)
        && !fOptions.Contains(scoLoop)) {
        // Withdraws the fade armed for the old marker position before arming the new one.
        if (fFadeArmed)
            fade->DisarmFadeOut();
        fFadeArmed = fade->ArmFadeOut(fadeOut, FadeLength(true, fadeOut));
    } else {
        DisarmMarkerFade();
    }
    // Stays last, because DisarmMarkerFade also withdraws the end.
    ArmEnd();
}

// Withdraws everything armed: the marker's fade, a cut and the end. The source is called only
// where a flag says something is armed there.
void TBaseSourceControl::DisarmMarkerFade()
{
    if (fFadeArmed || fCutArmed)
        if (Ref<IBassScheduledFade> fade = Supports<IBassScheduledFade>(fSource))
            fade->DisarmFadeOut();
    fFadeArmed = false;
    fCutArmed = false;
    DisarmEnd();
}

// Also works while fading, so a marker fade keeps its end. EndInMix returns -1 for playback to the
// end of the data, and then an end armed earlier is withdrawn.
void TBaseSourceControl::ArmEnd()
{
    const double end = fIsCueable ? EndInMix(fItem, fOptions, fDuration) : -1;
    Ref<IBassScheduledStart> source = Supports<IBassScheduledStart>(fSource);
    if (source && IsRunning() && end > 0)
        fEndArmed = source->ArmEnd(end);
    else
        DisarmEnd();
}

void TBaseSourceControl::DisarmEnd()
{
    if (fEndArmed)
        if (Ref<IBassScheduledStart> source = Supports<IBassScheduledStart>(fSource))
            source->DisarmEnd();
    fEndArmed = false;
}

// Picks the source inside the update and releases it after the update has ended. For a running
// control it leaves a flag, which NotifyChange acts on.
void TBaseSourceControl::ReleaseIfFinished()
{
    Ref<IBassReleasableSource> source;
    {
        TUpdateScope update(this);
        // One that still sounds gives its source back once it has ended (NotifyChange).
        if (IsRunning())
            fReleaseWhenFinished = true;
        else
            source = Supports<IBassReleasableSource>(fSource);
        update.End();
    }
    if (source)
        source->ReleasePlayback();
}

// Jumps to shortly before the effective end and plays from there. A negative iDuration takes the
// instance's length. With an end at 180 s, 10 s gives 170 s, while 200 s is held at 0. Items that
// are not cueable are left alone.
void TBaseSourceControl::EndMon(double iDuration)
{
    TUpdateScope update(this);
    if (fIsCueable) {
        {
            TUpdateScope sourceUpdate(fSource.get());
            const double lead
                = iDuration >= 0 ? iDuration : (fInstance ? fInstance->GetEndMonDuration() : 0.0);
            fSource->SetPosition(std::max(0.0, fItem->GetEffectivePlaybackEnd() - lead));
            // As after SetPosition: a control held at the end starts again from here.
            if (fState == scsEOF)
                SetState(scsPaused);
            // A source already playing just continues from the new position, without a second
            // start hook.
            if (!fSource->GetIsPlaying())
                Play();
            sourceUpdate.End();
        }
        SetState(scsPlaying);
    }
    update.End();
}

bool TBaseSourceControl::LoopsHere()
{
    return fIsCueable && fOptions.Contains(scoLoop)
        && !fSource->GetCapabilities().Contains(ascLoop);
}

// Goes back to the Loop In marker, or to the source's start if that is not set. State, start time
// and hooks stay untouched, so a loop of many rounds counts as one playback.
void TBaseSourceControl::RestartLoop()
{
    const double loopIn = fIsCueable ? fItem->GetEffectiveCuePosition(ptLoopIn) : 0.0;
    if (loopIn > 0)
        fSource->SetPosition(loopIn);
    else
        fSource->Reset();
    fSource->SetVolume(fVolume);
    fSource->Start();
}

// Common end for file, fade and Cue Out; callers make sure the control is running. The EOF message
// is queued first, ahead of messages from the stop hook. With scoAutoRewind, Stop runs the hook
// and leaves scsStopped; otherwise the control rests in scsEOF. Either way DoStopped runs once.
void TBaseSourceControl::EndOfPlayback(bool iPauseSource)
{
    AddPendingMessage(QStringLiteral("SOURCECONTROL_EOF"), { GetPlaybackDuration() });
    if (fOptions.Contains(scoAutoRewind)) {
        Stop();
        return;
    }
    if (iPauseSource)
        fSource->Pause();
    SetState(scsEOF);
    DoStopped();
}

// Notifications arrive through a queue, so one may come after the control was stopped or paused;
// it is ignored then.
void TBaseSourceControl::EndOfFile()
{
    if (!IsRunning())
        return;
    if (LoopsHere()) {
        RestartLoop();
        return;
    }
    EndOfPlayback(false);
}

// Ends playback even with scoLoop set: a finished fade does not restart the loop.
void TBaseSourceControl::EndOfFade()
{
    if (IsRunning())
        EndOfPlayback(true);
}

void TBaseSourceControl::DoMarker(TCuePositionType iType)
{
    switch (iType) {
    case ptLoopOut:
        if (fOptions.Contains(scoLoop) && !fSource->GetCapabilities().Contains(ascLoop))
            RestartLoop();
        break;
    case ptStartNext:
        AddPendingMessage(QStringLiteral("SOURCECONTROL_STARTNEXT"));
        // Stays set until the next Play, so IsAfterStartNext still answers true after a pause or
        // the end.
        fAfterStartNext = true;
        fChanged |= kAllChanges;
        break;
    case ptFadeOut:
        // Requires scsPlaying, so a fade already started by hand is not replaced by the marker's.
        if (fState == scsPlaying && fOptions.Contains(scoAutoFadeOut)
            && !fOptions.Contains(scoLoop))
            StartFade(true);
        break;
    case ptCueOut:
        if (IsRunning() && fOptions.Contains(scoAutoCueOut)) {
            // A fade may be running when Cue Out is reached, so the source gets the control's
            // volume back before it loops or ends.
            fSource->SetVolume(fVolume);
            if (LoopsHere())
                RestartLoop();
            else
                EndOfPlayback(true);
        }
        break;
    default:
        break;
    }
}

// Any message from the item applies its settings again. Messages from the source are told apart by
// type, and those from other senders are left to the base class.
void TBaseSourceControl::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    if (iMessage->GetSender() == fItemObjectID) {
        ApplyItemSettings();
        fChanged |= kAllChanges;
        return;
    }
    if (iMessage->GetSender() != fSourceObjectID)
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("AUDIOSOURCE_EOF"))
        EndOfFile();
    else if (type == QLatin1String("AUDIOSOURCE_ENDOFFADE"))
        EndOfFade();
    else if (type == QLatin1String("AUDIOSOURCE_MARKER"))
        DoMarker(static_cast<TCuePositionType>(iMessage->GetData(0).toInt()));
    else if (type == QLatin1String("AUDIOSOURCE_CUEDATA_EOFWARNING"))
        AddPendingMessage(QStringLiteral("SOURCECONTROL_EOFWARNING"));
    else if (type == QLatin1String("AUDIOSOURCE_CONTENTCHANGE"))
        AddPendingMessage(QStringLiteral("SOURCECONTROL_CONTENTCHANGE"));
    else if (type == QLatin1String("AUDIOSOURCE_MIXSTART"))
        AddPendingMessage(QStringLiteral("SOURCECONTROL_MIXSTART"));
}

// --- TOnAirSourceControl ---------------------------------------------------------------

const TClassInfo& TOnAirSourceControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TOnAirSourceControl, TBaseSourceControl>(
        "TOnAirSourceControl", Attributes());
    return sInfo;
}

TOnAirSourceControl::TOnAirSourceControl(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
    : TBaseSourceControl(iInstance, iItem, iDevices, apOnAir)
{
}

Ref<ISourceControl> TOnAirSourceControl::CreateMulti(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions,
    const Ref<IPlaybackDevice>& iDevice)
{
    return MakeMulti<TOnAirSourceControl>(iInstance, iItem, iItems, iRegions, iDevice, apOnAir);
}

// Without scoAutoRewind an on-air control stays in scsEOF after its end. The Fade Out marker
// starts no fade until scoAutoFadeOut is set.
void TOnAirSourceControl::InitOptions()
{
    SetOptions({ scoAutoCueOut, scoWorkActionLists });
}

// Acts only for items that ask for time adjustment and have hard or soft timing. An item fixed at
// 12:00:00 that starts at 11:59:58 sets a correction of +2 s, as a fraction of a day. It is worked
// out from Now(), so each start gives the whole offset and does not add to the last one.
void TOnAirSourceControl::DoStarted()
{
    const TTiming timing = fItem->GetTiming();
    if (fInstance && fItem->GetOptions().Contains(pioAdjustTime)
        && (timing == timHard || timing == timSoft))
        fInstance->SetTimeCorrection(TimeCorrectionTowards(fItem->GetFixTime(), Now()));
}

// The base class acts first, so its own messages, such as the one for Start Next, come before this
// one. This one is posted whether or not the options make the marker do anything.
void TOnAirSourceControl::DoMarker(TCuePositionType iType)
{
    TBaseSourceControl::DoMarker(iType);
    AddPendingMessage(QStringLiteral("ONAIRSOURCECONTROL_MARKER"),
        { ItemVariant(fItem), QVariant::fromValue(static_cast<unsigned char>(iType)) });
}

// --- TPFLSourceControl -----------------------------------------------------------------

const TClassInfo& TPFLSourceControl::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPFLSourceControl, TBaseSourceControl>("TPFLSourceControl", Attributes());
    return sInfo;
}

TPFLSourceControl::TPFLSourceControl(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
    : TBaseSourceControl(iInstance, iItem, iDevices, apPFL)
{
}

Ref<ISourceControl> TPFLSourceControl::CreateMulti(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions,
    const Ref<IPlaybackDevice>& iDevice)
{
    return MakeMulti<TPFLSourceControl>(iInstance, iItem, iItems, iRegions, iDevice, apPFL);
}

// Needed although the base class has a function of the same name: that one would create a plain
// TPFLSourceControl, without the external count.
Ref<ISourceControl> TExtPFLSourceControl::CreateMulti(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions,
    const Ref<IPlaybackDevice>& iDevice)
{
    return MakeMulti<TExtPFLSourceControl>(iInstance, iItem, iItems, iRegions, iDevice, apPFL);
}

// Ends the count of a control destroyed while running. The message goes out at once, as no update
// will end any more.
TPFLSourceControl::~TPFLSourceControl()
{
    if (IsRunning())
        CountStop();
}

// With scoAutoRewind the control returns to scsStopped at its end, so Play works again straight
// away.
void TPFLSourceControl::InitOptions()
{
    SetOptions({ scoAutoCueOut, scoAutoRewind });
}

// The count must be matched by one CountStop, from DoStopped or from the destructor. An instance
// is required here, unlike in the base class.
void TPFLSourceControl::DoStarted()
{
    const std::int32_t count = fInstance->IncPFLCount();
    AddPendingMessage(QStringLiteral("PFLSOURCECONTROL_START"), { ItemVariant(fItem), count });
}

void TPFLSourceControl::DoStopped()
{
    CountStop();
}

void TPFLSourceControl::CountStop()
{
    const std::int32_t count = fInstance->DecPFLCount();
    AddPendingMessage(QStringLiteral("PFLSOURCECONTROL_STOP"), { ItemVariant(fItem), count });
}

// --- TExtPFLSourceControl --------------------------------------------------------------

Ref<ISourceControl> CreateExtPFLSourceControl(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
{
    return Ref<ISourceControl>(
        static_cast<ISourceControl*>(NewObject<TExtPFLSourceControl>(iInstance, iItem, iDevices)));
}

const TClassInfo& TExtPFLSourceControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TExtPFLSourceControl, TPFLSourceControl>(
        "TExtPFLSourceControl", Attributes());
    return sInfo;
}

// Ends only the external count; the base destructor runs next, still finds the control running and
// ends the PFL count. Calling DoStopped here would lower the PFL count twice.
TExtPFLSourceControl::~TExtPFLSourceControl()
{
    if (IsRunning())
        CountExtStop();
}

// An external playback counts in both counters, and its PFL message is queued before the external
// one. DoStopped lowers both in the same order.
void TExtPFLSourceControl::DoStarted()
{
    TPFLSourceControl::DoStarted();
    const std::int32_t count = fInstance->IncExtPFLCount();
    AddPendingMessage(QStringLiteral("EXTPFLSOURCECONTROL_START"), { ItemVariant(fItem), count });
}

void TExtPFLSourceControl::DoStopped()
{
    TPFLSourceControl::DoStopped();
    CountExtStop();
}

void TExtPFLSourceControl::CountExtStop()
{
    const std::int32_t count = fInstance->DecExtPFLCount();
    AddPendingMessage(QStringLiteral("EXTPFLSOURCECONTROL_STOP"), { ItemVariant(fItem), count });
}
