/*
 * Keeps the state of a source around hooks that do the actual playing: the value setters compare,
 * store and call a hook, while Start, Pause and Stop surround DoStart, DoPause and DoStop with
 * logging and action lists. fIsPlaying decides which of these steps run, and fStartLogPending
 * holds a log entry back until StartHeard or the end of playing. Messages collect in
 * fPendingMessages and go out from NotifyChange, so code that adds one has to run inside an
 * update. Changes of the observed item come in through HandleMessage, passed markers through
 * HandleCueDataItem.
 */
#include "audio/BaseAudioSource.h"

#include "playlist/CueData.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "app/actions/ActionsIntf.h"

#include "core/BaseMessage.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/TimedStartLoggerIntf.h"
#include "core/UpdateScope.h"

#include <cmath>
#include <utility>

namespace {

// 0 over 0 is no change, but NaN over NaN is one, so setting NaN again runs the hook again.
template <class T> bool Differs(T iOld, T iNew)
{
    return std::isnan(iNew) || iOld != iNew;
}

} // namespace

void TBaseAudioSource::RunActionsAsync(const Ref<IActionList>& iActions)
{
    if (iActions)
        iActions->ExecuteAsync(0, 0);
}

const TClassInfo& TBaseAudioSource::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseAudioSource, TUpdateObject>(
        "TBaseAudioSource", Attributes(MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TBaseAudioSource::TBaseAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID)
    : TUpdateObject(iInstance)
    , fItem(iItem)
    , fPlaybackDeviceID(iPlaybackDeviceID)
    , fCueData(static_cast<ICueData*>(NewObject<TCueData>(iInstance)))
{
    fCueData->SetSharedLock(fMutex);
    fCueData->AddObserver(GetMessageHandle());
    if (fItem) {
        // The source observes both its markers and its item; the kept ID lets HandleMessage tell
        // the item's messages from the others.
        fItemObjectID = fItem->GetObjectID();
        fItem->AddObserver(GetMessageHandle());
    }
}

TBaseAudioSource::~TBaseAudioSource()
{
    if (fItem && HasMessageQueue())
        fItem->RemoveObserver(GetMessageHandle());
}

HRESULT TBaseAudioSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAudioSource>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<IPlaylistItem> TBaseAudioSource::GetItem()
{
    return ReadField(fItem);
}

void TBaseAudioSource::SetRegion(std::uint8_t iValue)
{
    UpdateFieldDefault(fRegion, iValue);
}

void TBaseAudioSource::SetOptions(TAudioSourceOptions iValue)
{
    TUpdateScope update(this);
    // Unlike the value setters, this one leaves the storing to the hook, so an override of
    // DoSetOptions has to set fOptions itself or call the inherited one.
    if (!(iValue == fOptions))
        DoSetOptions(iValue);
    update.End();
}

template <class T>
void TBaseAudioSource::SetAndNotify(T& ioField, T iValue, void (TBaseAudioSource::*iHook)(T))
{
    TUpdateScope update(this);
    // The field is stored before the hook runs, so a hook may read the fields instead of its
    // argument. The member pointer names a virtual method, so the call reaches the subclass's
    // override.
    if (Differs(ioField, iValue)) {
        ioField = iValue;
        (this->*iHook)(iValue);
    }
    update.End();
}

void TBaseAudioSource::SetAmplification(float iValue)
{
    SetAndNotify(fAmplification, iValue, &TBaseAudioSource::DoSetAmplification);
}

void TBaseAudioSource::SetVolume(float iValue)
{
    SetAndNotify(fVolume, iValue, &TBaseAudioSource::DoSetVolume);
}

void TBaseAudioSource::SetPreroll(double iValue)
{
    SetAndNotify(fPreroll, iValue, &TBaseAudioSource::DoSetPreroll);
}

void TBaseAudioSource::SetPitch(float iValue)
{
    SetAndNotify(fPitch, iValue, &TBaseAudioSource::DoSetPitch);
}

void TBaseAudioSource::SetTempo(float iValue)
{
    SetAndNotify(fTempo, iValue, &TBaseAudioSource::DoSetTempo);
}

bool TBaseAudioSource::LogsItem()
{
    return fOptions.Contains(asoLogging) && fItem && !fItem->GetOptions().Contains(pioNoLogging);
}

void TBaseAudioSource::Start()
{
    TUpdateScope update(this);
    if (!fIsPlaying) {
        // The item is told before DoStart, and this depends on asoLogging alone: pioNoLogging
        // keeps the item out of the log but does not stop this call.
        if (fOptions.Contains(asoLogging))
            if (Ref<INotifyItemStarted> notify = Supports<INotifyItemStarted>(fItem))
                notify->ItemStarted(Ref<IAudioSource>(this));
        // fIsPlaying is set only after DoStart returns, so if it throws, the source counts as not
        // playing, with no log entry and no start actions.
        DoStart();
        fIsPlaying = true;
        fStartLogPending = false;
        if (LogsItem()) {
            if (DoStartTimePending())
                fStartLogPending = true;
            else
                BeginLog();
        }
        // The start actions do not wait for the start to be heard, even when the log entry does.
        if (fOptions.Contains(asoWorkActionLists) && fItem)
            RunActionsAsync(fItem->GetStartActions());
    }
    update.End();
}

void TBaseAudioSource::BeginLog()
{
    Ref<ILogger> logger = fInstance ? fInstance->GetLogger() : nullptr;
    if (!logger)
        return;
    // The known start time is used only if the logger also supports ITimedStartLogger; otherwise
    // the plain StartLog is called. Either way the ticket is kept until EndPlaying releases it.
    const std::optional<TDateTime> startTime = DoGetStartTime();
    const Ref<ITimedStartLogger> timed = startTime ? Supports<ITimedStartLogger>(logger) : nullptr;
    fLoggingTicket = timed ? timed->StartLogAt(fItem, fRegion, fPlaybackDeviceID, *startTime)
                           : logger->StartLog(fItem, fRegion, fPlaybackDeviceID);
}

bool TBaseAudioSource::StartHeardPending()
{
    TReadScope read(this);
    return DoStartTimePending();
}

std::optional<TDateTime> TBaseAudioSource::HeardStartTime()
{
    TReadScope read(this);
    return DoGetStartTime();
}

void TBaseAudioSource::StartHeard()
{
    // Once playing has ended there is nothing left to do: EndPlaying has already made an entry
    // that was waiting.
    if (!fIsPlaying)
        return;
    // Queued even when no log entry waits, for example because the item is not logged.
    AddPendingMessage(QStringLiteral("AUDIOSOURCE_STARTHEARD"));
    if (!fStartLogPending)
        return;
    fStartLogPending = false;
    BeginLog();
}

void TBaseAudioSource::EndPlaying(void (TBaseAudioSource::*iHook)())
{
    // A second stop runs no hook and no stop actions. After Stop, DoEOF therefore only queues its
    // message.
    if (!fIsPlaying)
        return;
    // Stopped before its start was heard: it played, for a moment at least.
    if (std::exchange(fStartLogPending, false))
        BeginLog();
    // Cleared before the hook, so a hook that leads back here returns at once instead of ending
    // the source twice.
    fIsPlaying = false;
    (this->*iHook)();
    // Releasing the tickets ends the entries, the track marker's before the item's.
    fCurrentTrackMarkerLoggingTicket = nullptr;
    fLoggingTicket = nullptr;
    if (fOptions.Contains(asoWorkActionLists) && fItem)
        RunActionsAsync(fItem->GetStopActions());
}

void TBaseAudioSource::Pause()
{
    TUpdateScope update(this);
    EndPlaying(&TBaseAudioSource::DoPause);
    update.End();
}

void TBaseAudioSource::Stop()
{
    TUpdateScope update(this);
    EndPlaying(&TBaseAudioSource::DoStop);
    update.End();
}

void TBaseAudioSource::DoEOF()
{
    EndPlaying(&TBaseAudioSource::DoStop);
    AddPendingMessage(QStringLiteral("AUDIOSOURCE_EOF"));
}

void TBaseAudioSource::DoEndOfFade()
{
    EndPlaying(&TBaseAudioSource::DoStop);
    AddPendingMessage(QStringLiteral("AUDIOSOURCE_ENDOFFADE"));
}

void TBaseAudioSource::FadeOut(double iDuration)
{
    TUpdateScope update(this);
    // The source still counts as playing during the fade; DoEndOfFade ends it.
    if (fIsPlaying)
        DoFadeOut(iDuration);
    update.End();
}

void TBaseAudioSource::Reset()
{
    TUpdateScope update(this);
    DoReset();
    update.End();
}

void TBaseAudioSource::DoReset()
{
    // The inherited DoSetPosition throws, so a subclass that plays cueable items needs its own.
    // Without a cueable item the position is left alone.
    if (fItem && fItem->IsCueable())
        DoSetPosition(fItem->GetEffectiveCuePosition(ptCueIn));
}

void TBaseAudioSource::ChangeDevices(const TPlaybackDeviceSet&)
{
    throw Exception(QStringLiteral("ChangeDevices: not supported"));
}

void TBaseAudioSource::SetCueData(const Ref<ICueData>& iValue)
{
    TUpdateScope update(this);
    // The marker object made in the constructor stays, with its shared lock and observer; it is
    // brought in line with iValue rather than replaced by it.
    fCueData->Sync(iValue, true);
    update.End();
}

double TBaseAudioSource::GetDuration()
{
    TReadScope read(this);
    return DoGetDuration();
}

double TBaseAudioSource::GetPosition()
{
    TReadScope read(this);
    return DoGetPosition();
}

void TBaseAudioSource::SetPosition(double iValue)
{
    TUpdateScope update(this);
    DoSetPosition(iValue);
    update.End();
}

void TBaseAudioSource::SetVolumeEnvelope(const Ref<IEnvelope>& iValue)
{
    TUpdateScope update(this);
    DoSetVolumeEnvelope(iValue);
    update.End();
}

QString TBaseAudioSource::GetDynamicTitle()
{
    TReadScope read(this);
    return DoGetDynamicTitle();
}

double TBaseAudioSource::DoGetDuration()
{
    throw Exception(QStringLiteral("Source is not cueable"));
}

double TBaseAudioSource::DoGetPosition()
{
    throw Exception(QStringLiteral("Source is not cueable"));
}

void TBaseAudioSource::DoSetPosition(double)
{
    throw Exception(QStringLiteral("Source is not cueable"));
}

QString TBaseAudioSource::DoGetDynamicTitle()
{
    throw Exception(QStringLiteral("Source does not support dynamic titles."));
}

void TBaseAudioSource::AddPendingMessage(const QString& iType, const QVariantList& iData)
{
    fPendingMessages.append({ iType, iData });
}

void TBaseAudioSource::NotifyChange()
{
    TUpdateObject::NotifyChange();
    while (!fPendingMessages.isEmpty()) {
        // Taken off the list before it is sent, so it is not sent again if sending throws;
        // messages added meanwhile are picked up by the same loop.
        const TPendingMessage message = fPendingMessages.takeFirst();
        NotifyObserversWithData(message.Type, message.Data);
    }
}

void TBaseAudioSource::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    if (fItem && iMessage->GetSender() == fItemObjectID)
        ItemChanged();
}

void TBaseAudioSource::HandleCueDataItem(const Ref<ICueDataItem>& iItem)
{
    if (IsDeleting() || !iItem)
        return;
    // The kinds are tested in this order and only the first match is acted on.
    if (Supports<IEOFWarningCueDataItem>(iItem)) {
        AddPendingMessage(QStringLiteral("AUDIOSOURCE_CUEDATA_EOFWARNING"));
    } else if (Ref<ITrackCueDataItem> track = Supports<ITrackCueDataItem>(iItem)) {
        if (!LogsItem())
            return;
        // The previous track's entry ends here, before the checks below, so it does not run on
        // when no new entry can be made.
        fCurrentTrackMarkerLoggingTicket = nullptr;
        Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : nullptr;
        Ref<ILogger> logger = fInstance ? fInstance->GetLogger() : nullptr;
        if (!factory || !logger)
            return;
        Ref<IFilePlaylistItem> logged = factory->CreateFilePlaylistItem(track->GetFilename(), {});
        if (!logged)
            return;
        logged->SetTitle(track->GetTitle());
        logged->SetArtist(track->GetArtist());
        logged->SetDatabaseID(track->GetDatabaseID());
        logged->GetAttributes()->Assign(track->GetAttributes());
        const TPlaylistItemType type = track->GetItemType();
        // A marker of unknown type takes the type of the item being played.
        logged->SetItemType(type != pitUnknown ? type : fItem->GetItemType());
        logged->SetOptions(fItem->GetOptions());
        // Logged with the item's region and device, while the item's own entry stays open beside
        // it.
        fCurrentTrackMarkerLoggingTicket = logger->StartLog(logged, fRegion, fPlaybackDeviceID);
    } else if (Ref<IActionsCueDataItem> action = Supports<IActionsCueDataItem>(iItem)) {
        if (fOptions.Contains(asoWorkActionLists))
            RunActionsAsync(action->GetActions());
    }
}
