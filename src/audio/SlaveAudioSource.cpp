/*
 * Runs a silent clock and passes its transport calls on to a list of slave sources. Most overrides
 * call the silence source first and then loop over the slaves, while the two end handlers stop the
 * slaves first. The slaves answer through messages: HandleMessage waits for a delayed start to be
 * heard and counts their ends. With an anchor slave, ArmEndInMix also places the clock's end in
 * the mix, and fEndGrace above 0 records that this succeeded.
 */
#include "audio/SlaveAudioSource.h"

#include "core/BaseMessage.h"
#include "core/CoreErrors.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/UpdateScope.h"

#include <algorithm>

const TClassInfo& TSlaveAudioSource::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSlaveAudioSource, TSilenceAudioSource>("TSlaveAudioSource", Attributes());
    return sInfo;
}

TSlaveAudioSource::TSlaveAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID, double iDuration,
    const QList<Ref<IAudioSource>>& iSlaves, bool iDisableChildLogging)
    : TSilenceAudioSource(iInstance, iItem, iPlaybackDeviceID, iDuration)
    , fSlaveSources(iSlaves)
    , fDisableChildLogging(iDisableChildLogging)
{
    for (const Ref<IAudioSource>& slave : fSlaveSources) {
        if (!slave)
            throw EIntfCastError();
        // The level interface may be null; GetLevels skips such entries.
        fSlaveSourcesLevelInfo.append(slave->GetLevelInfo());
        fSlaveObjectIDs.append(slave->GetObjectID());
        slave->AddObserver(GetMessageHandle());
    }
    // Only a lone slave that cannot be cued qualifies. If it lacks the interface too, fAnchor
    // stays null and the clock's own timing ends the playback.
    if (fSlaveSources.size() == 1 && !fSlaveSources.first()->IsCueable())
        fAnchor = Supports<IBassScheduledStart>(fSlaveSources.first());
}

HRESULT TSlaveAudioSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (fAnchor && QueryInterfaceOf<IBassScheduledStart>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSilenceAudioSource::QueryInterface(iIID, oObject);
}

TSlaveAudioSource::~TSlaveAudioSource()
{
    // The timing thread has to be gone before the members it may reach through the virtual methods
    // are destroyed.
    StopTimingThread();
    if (HasMessageQueue())
        for (const Ref<IAudioSource>& slave : fSlaveSources)
            slave->RemoveObserver(GetMessageHandle());
}

TAudioSourceCapabilities TSlaveAudioSource::GetCapabilities()
{
    TReadScope read(this);
    // The clock itself can always be cued, whatever the slaves can do. The first slave alone
    // decides on dynamic titles, as it is also the one DoGetDynamicTitle asks.
    TAudioSourceCapabilities result { ascCueable };
    if (!fSlaveSources.isEmpty()
        && fSlaveSources.first()->GetCapabilities().Contains(ascDynamicTitle))
        result.Include(ascDynamicTitle);
    return result;
}

bool TSlaveAudioSource::CanChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    TReadScope read(this);
    for (const Ref<IAudioSource>& slave : fSlaveSources)
        if (!slave->CanChangeDevices(iDevices))
            return false;
    return true;
}

void TSlaveAudioSource::ChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    TUpdateScope update(this);
    TSilenceAudioSource::ChangeDevices(iDevices);
    for (const Ref<IAudioSource>& slave : fSlaveSources)
        slave->ChangeDevices(iDevices);
    update.End();
}

std::vector<float> TSlaveAudioSource::GetLevels()
{
    std::vector<float> result;
    for (const Ref<ILevelInfo>& info : fSlaveSourcesLevelInfo)
        if (info) {
            const std::vector<float> levels = info->GetLevels();
            result.insert(result.end(), levels.begin(), levels.end());
        }
    return result;
}

void TSlaveAudioSource::DoStart()
{
    TSilenceAudioSource::DoStart();
    // The counters and the start time belong to one start, so they are reset before any slave
    // starts. fStartPosition is the offset between the clock's seconds and the anchor slave's,
    // which count from its own start.
    fEOFsReceived = 0;
    fHeardPending = 0;
    fStartTime.reset();
    fStartPosition = DoGetPosition();
    for (const Ref<IAudioSource>& slave : fSlaveSources) {
        slave->Start();
        auto* source = dynamic_cast<TBaseAudioSource*>(slave.get());
        // The first slave that reports a pending start is the one waited for; later ones are not
        // asked.
        if (fHeardPending == 0 && source && source->StartHeardPending()) {
            fHeardPending = slave->GetObjectID();
            fStartTime = source->HeardStartTime();
        }
    }
    ArmEndInMix();
}

void TSlaveAudioSource::ArmEndInMix()
{
    fEndGrace = 0;
    // Takes the earlier of the armed end and the duration, then converts it to the slave's time.
    // With a duration of 60 and a start at 10, the slave's end is at 50; an end armed at 40 makes
    // it 30, and one at 90 is capped to 50 again.
    const double end = fArmedEnd >= 0 ? std::min(fArmedEnd, DoGetDuration()) : DoGetDuration();
    if (fAnchor && fAnchor->ArmEnd(end - fStartPosition))
        fEndGrace = kMixEndGrace;
}

bool TSlaveAudioSource::GetAnchor(
    double iPosition, std::uint32_t& oMixer, std::uint32_t& oChannel, std::int64_t& oBytes)
{
    TReadScope read(this);
    // The same conversion as for the end: clock position 25 after a start at 10 asks the slave for
    // its second 15.
    return fAnchor && fIsPlaying
        && fAnchor->GetAnchor(iPosition - fStartPosition, oMixer, oChannel, oBytes);
}

bool TSlaveAudioSource::ArmEnd(double iPosition)
{
    TUpdateScope update(this);
    // Kept even while the clock is not playing, so that the next DoStart arms it. A negative value
    // counts as no armed end.
    fArmedEnd = iPosition;
    if (fIsPlaying)
        ArmEndInMix();
    const bool ok = fEndGrace > 0;
    update.End();
    return ok;
}

void TSlaveAudioSource::DisarmEnd()
{
    TUpdateScope update(this);
    // While playing, the slave is not disarmed but armed anew at the clock's duration.
    fArmedEnd = -1;
    if (fIsPlaying)
        ArmEndInMix();
    update.End();
}

void TSlaveAudioSource::DoPause()
{
    TSilenceAudioSource::DoPause();
    fEndGrace = 0;
    for (const Ref<IAudioSource>& slave : fSlaveSources)
        slave->Pause();
}

void TSlaveAudioSource::DoStop()
{
    TSilenceAudioSource::DoStop();
    fEndGrace = 0;
    StopSlaves();
}

void TSlaveAudioSource::StopSlaves()
{
    for (const Ref<IAudioSource>& slave : fSlaveSources)
        slave->Stop();
}

void TSlaveAudioSource::DoFadeOut(double iDuration)
{
    TSilenceAudioSource::DoFadeOut(iDuration);
    for (const Ref<IAudioSource>& slave : fSlaveSources)
        slave->FadeOut(iDuration);
}

void TSlaveAudioSource::DoSetVolume(float iValue)
{
    // The base is not called here: the volume acts on the slaves alone.
    for (const Ref<IAudioSource>& slave : fSlaveSources)
        slave->SetVolume(iValue);
}

void TSlaveAudioSource::DoSetOptions(TAudioSourceOptions iValue)
{
    TSilenceAudioSource::DoSetOptions(iValue);
    TAudioSourceOptions slaveOptions = iValue;
    // Looping stays with the clock, which repositions and restarts its slaves itself.
    slaveOptions.Exclude(asoLoop);
    if (fDisableChildLogging)
        slaveOptions.Exclude(asoLogging);
    for (const Ref<IAudioSource>& slave : fSlaveSources)
        slave->SetOptions(slaveOptions);
}

void TSlaveAudioSource::DoSetPosition(double iValue)
{
    TSilenceAudioSource::DoSetPosition(iValue);
    // The slave's end counts from its start: a move while playing leaves the end to the
    // clock's own timing.
    if (fIsPlaying && fEndGrace > 0) {
        fAnchor->DisarmEnd();
        fEndGrace = 0;
    }
    // Slaves that cannot be cued, such as a live stream, keep playing where they are.
    for (const Ref<IAudioSource>& slave : fSlaveSources)
        if (slave->IsCueable())
            slave->SetPosition(iValue);
}

QString TSlaveAudioSource::DoGetDynamicTitle()
{
    if (fSlaveSources.isEmpty())
        throw Exception(QStringLiteral("Source does not support dynamic titles."));
    return fSlaveSources.first()->GetDynamicTitle();
}

void TSlaveAudioSource::DoEOF()
{
    // The slaves are stopped before the base handles the end, so none is still playing when the
    // clock's own end is processed.
    StopSlaves();
    TSilenceAudioSource::DoEOF();
}

void TSlaveAudioSource::DoEndOfFade()
{
    StopSlaves();
    TSilenceAudioSource::DoEndOfFade();
}

void TSlaveAudioSource::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TSilenceAudioSource::HandleMessage(iMessage);
    if (iMessage->GetMessageType() == QLatin1String("AUDIOSOURCE_STARTHEARD")) {
        // Drops a message that comes when nothing is awaited or from a slave other than the
        // awaited one.
        if (fHeardPending == 0 || iMessage->GetSender() != fHeardPending)
            return;
        TUpdateScope update(this);
        for (const Ref<IAudioSource>& slave : fSlaveSources)
            if (slave->GetObjectID() == fHeardPending)
                if (auto* source = dynamic_cast<TBaseAudioSource*>(slave.get()))
                    if (const std::optional<TDateTime> at = source->HeardStartTime())
                        fStartTime = at;
        // Cleared before StartHeard, so that DoStartTimePending already answers false there. If
        // the slave gave no time, fStartTime keeps what DoStart stored.
        fHeardPending = 0;
        StartHeard();
        update.End();
        return;
    }
    if (iMessage->GetMessageType() != QLatin1String("AUDIOSOURCE_EOF")
        || !fSlaveObjectIDs.contains(iMessage->GetSender()))
        return;
    // With three slaves the third message ends the clock. The test for equality keeps a further
    // message from ending it again before the next start resets the count.
    if (++fEOFsReceived == fSlaveSources.size())
        DoEOF();
}
