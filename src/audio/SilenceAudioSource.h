#pragma once

// TSilenceAudioSource: plays nothing for a given duration, timed by the audio layer's
// clock (real by default, a manual clock in tests). It behaves like any cueable source:
// it has a position, reports the item's cue positions ("AUDIOSOURCE_MARKER") and markers
// as they pass, fades by time only and posts "AUDIOSOURCE_EOF" when its duration has
// passed. Pause and stop keep the position; the next start continues from it.
//
// Once made, a timing thread ("SilenceAudioThread") runs one cycle every 5 ms of the clock; the
// positions come from the clock, so a late cycle does not shift the timeline. A marker is
// reported once, on the cycle whose interval (previous position, current position]
// holds it; the first cycle after a start or a position change reports nothing.
//
// Threads: any thread; the timing thread and every caller serialise on the source's
// lock. Lock order: this source, then its item.

#include "audio/BaseAudioSource.h"

#include <atomic>
#include <memory>
#include <thread>

namespace audiolib {
class TClock;
}

class TSilenceAudioSource : public TBaseAudioSource, public virtual ILevelInfo {
public:
    static const TClassInfo& ClassInfo();

    TSilenceAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, double iDuration);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TAudioSourceCapabilities GetCapabilities() override { return { ascCueable }; }
    bool CanChangeDevices(const TPlaybackDeviceSet&) override { return true; }
    void ChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    // ILevelInfo: one level of 0.
    std::vector<float> GetLevels() override { return { 0.0f }; }

    // One cycle of the timing thread, at the clock's time now. Tests on a manual clock
    // run it after moving the clock, so that they need not wait for the thread.
    void RunTimingCycle();

protected:
    ~TSilenceAudioSource() override;

    void AfterConstruction() override;

    void DoStart() override;
    void DoFadeOut(double iDuration) override;
    void ItemChanged() override;
    double DoGetDuration() override { return fDuration; }
    double DoGetPosition() override { return fPosition; }
    void DoSetPosition(double iValue) override;

    // Ends the timing thread and waits for it; the destructors of subclasses call it
    // first, so that no cycle runs while they tear down.
    void StopTimingThread();

    // How long after its duration the timing thread ends the source: while a subclass
    // waits for its end to come from elsewhere (the mix), the position stays at the
    // duration until then. Under the source's lock.
    double fEndGrace = 0;

private:
    std::int64_t NowMilliseconds() const;
    void ReportPassedMarkers();

    double fDuration;
    double fPosition = 0;
    double fLastPosition = -1;
    std::int64_t fVirtualStartTime = 0;
    double fFadeEnd = -1;
    std::shared_ptr<audiolib::TClock> fClock;
    std::atomic<bool> fStopThread { false };
    std::atomic<bool> fThreadEnded { false };
    std::thread fThread;
};
