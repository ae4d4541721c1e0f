/*
 * Plays silence by the clock: the position is the time since a virtual start moment, so late
 * cycles add no error. A timing thread repeats RunTimingCycle, which works out the position,
 * reports passed markers, ends a fade and then ends the source. DoStart and DoSetPosition move the
 * virtual start, and fLastPosition carries the position from one cycle to the next, so that the
 * markers between them can be found.
 */
#include "audio/SilenceAudioSource.h"

#include "core/ThreadBody.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "platform/audiolib/Clock.h"

#include "audio/intf/PlaybackDeviceSet.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr std::int64_t kCycleMilliseconds = 5;
constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;

std::int64_t Milliseconds(double iSeconds)
{
    // Cuts off the fraction, also toward zero for negative values: 1.2345 s gives 1234 ms.
    return static_cast<std::int64_t>(std::trunc(iSeconds * 1000));
}

} // namespace

const TClassInfo& TSilenceAudioSource::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TSilenceAudioSource, TBaseAudioSource>(
        "TSilenceAudioSource", Attributes());
    return sInfo;
}

TSilenceAudioSource::TSilenceAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID, double iDuration)
    : TBaseAudioSource(iInstance, iItem, iPlaybackDeviceID)
    , fDuration(iDuration)
    , fClock(audiolib::GetClock())
{
}

void TSilenceAudioSource::AfterConstruction()
{
    // Started once every constructor has run, so that the thread sees the whole object
    // (a clock's slaves included).
    fThread = StartThread(QStringLiteral("SilenceAudioThread"), [this] {
        // Set however the loop ends, so that a stop never waits for a thread that is gone.
        struct TEnded {
            std::atomic<bool>& Flag;
            ~TEnded() { Flag = true; }
        } ended { fThreadEnded };
        while (!fStopThread) {
            RunTimingCycle();
            fClock->WaitUntil(fClock->Now() + kCycleMilliseconds * kNanosecondsPerMillisecond);
        }
    });
    TBaseAudioSource::AfterConstruction();
}

TSilenceAudioSource::~TSilenceAudioSource()
{
    StopTimingThread();
}

void TSilenceAudioSource::StopTimingThread()
{
    fStopThread = true;
    // Nothing to join when the thread never started or an earlier call already joined it, so a
    // subclass destructor and this class's own can both call this.
    if (!fThread.joinable())
        return;
    // A wake-up can come just before the thread starts to wait (a clock that does not
    // move wakes it no other way), so it is repeated until the thread has seen the flag.
    while (!fThreadEnded) {
        fClock->Interrupt();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fThread.join();
}

HRESULT TSilenceAudioSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILevelInfo>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAudioSource::QueryInterface(iIID, oObject);
}

std::int64_t TSilenceAudioSource::NowMilliseconds() const
{
    return fClock->Now() / kNanosecondsPerMillisecond;
}

void TSilenceAudioSource::RunTimingCycle()
{
    TUpdateScope update(this);
    if (fIsPlaying && !fStopThread && !IsDeleting()) {
        const std::int64_t now = NowMilliseconds();
        fPosition = static_cast<double>(now - fVirtualStartTime) / 1000;
        // During the grace time the clock runs on, but the position is held at the duration.
        if (fEndGrace > 0)
            fPosition = std::min(fPosition, fDuration);
        // The value is -1 until a first cycle has run or a position was set; without a previous
        // position there is no interval to search.
        if (fLastPosition >= 0)
            ReportPassedMarkers();
        if (fFadeEnd >= 0 && fPosition > fFadeEnd)
            DoEndOfFade();
        // Playing is tested again because the steps above may have ended it. The limit itself does
        // not end the source: with a duration of 10 s and no grace, it ends from 10001 ms after
        // the virtual start.
        if (fIsPlaying && now > fVirtualStartTime + Milliseconds(fDuration + fEndGrace)) {
            fPosition = fDuration;
            DoEOF();
        }
        fLastPosition = fPosition;
    }
    update.End();
}

void TSilenceAudioSource::ReportPassedMarkers()
{
    if (fItem && fItem->IsCueable())
        for (int i = ptCueIn; i <= ptAnchor; ++i) {
            const double position
                = fItem->GetEffectiveCuePosition(static_cast<TCuePositionType>(i));
            // Open at the start and closed at the end, so that neighbouring cycles do not report a
            // marker twice: a cue at 2.0 belongs to the step from 1.995 to 2.0, not to the one
            // from 2.0 to 2.005.
            if (fLastPosition < position && position <= fPosition)
                AddPendingMessage(QStringLiteral("AUDIOSOURCE_MARKER"), { i });
        }
    TReadScope read(fCueData.get());
    for (std::int32_t i = 0; i < fCueData->GetCount(); ++i) {
        Ref<ICueDataItem> marker = fCueData->GetItem(i);
        const double position = marker->GetPosition();
        if (fLastPosition < position && position <= fPosition)
            HandleCueDataItem(marker);
    }
}

void TSilenceAudioSource::DoStart()
{
    // Back-dated by the position to resume from: at clock time 10000 ms and position 2.5 s the
    // virtual start is 7500 ms, so the next cycle goes on from 2.5 s.
    fVirtualStartTime = NowMilliseconds() - Milliseconds(fPosition);
    // A fade end left from earlier playing would otherwise cut the new start short.
    fFadeEnd = -1;
}

void TSilenceAudioSource::DoFadeOut(double iDuration)
{
    fFadeEnd = fPosition + iDuration;
}

void TSilenceAudioSource::ItemChanged()
{
    if (fItem)
        fDuration = fItem->GetDuration();
}

void TSilenceAudioSource::DoSetPosition(double iValue)
{
    fPosition = iValue;
    // Markers that the jump skips are not reported, nor is one exactly at the new position.
    fLastPosition = iValue;
    // When not playing, DoStart works out the virtual start from fPosition.
    if (fIsPlaying)
        fVirtualStartTime = NowMilliseconds() - Milliseconds(iValue);
}

void TSilenceAudioSource::ChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    TUpdateScope update(this);
    if (iDevices.Device)
        fPlaybackDeviceID = iDevices.Device->GetID();
    update.End();
}
