#pragma once

// TSlaveAudioSource: a silence source that acts as the clock and conductor of other
// sources (its slaves): it starts, pauses, stops, fades, positions and moves them with
// itself, passes its volume and options on (never asoLoop; never asoLogging when child
// logging is disabled), and ends when its duration has passed (stopping every slave) or
// when every slave has posted "AUDIOSOURCE_EOF" since the last start. Amplification,
// tempo, pitch, preroll, envelope, cue mode and markers stay with the clock.
//
// A single slave without a timeline of its own that can tie its end to the mix (a live
// stream) has its end armed there at the clock's duration, or at an earlier end armed on
// the clock: it ends at exactly that frame, counted from the frame from which it sounds,
// and the clock ends with it. The clock offers that slave's anchor to a next item's start
// (IBassScheduledStart, positions in the clock's own seconds); its own start is never armed.
// Its timing thread ends it only kMixEndGrace after its duration then, should the mix
// never get there (a device that stopped pulling).
//
// Threads: as the silence source. Slave operations run while the clock's lock is held,
// so a slave's lock is always taken after the clock's. The slaves' messages arrive on
// the clock's message queue. A slave that raises stops the call at that slave.

#include "audio/BassLiveAnchor.h"
#include "audio/SilenceAudioSource.h"

#include <QList>

class TSlaveAudioSource : public TSilenceAudioSource, public TBassLiveAnchor {
public:
    static const TClassInfo& ClassInfo();
    static constexpr double kMixEndGrace = 1.0;

    TSlaveAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, double iDuration, const QList<Ref<IAudioSource>>& iSlaves,
        bool iDisableChildLogging);

    // IBassScheduledStart only with a slave that ties its end to the mix.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TAudioSourceCapabilities GetCapabilities() override;
    bool CanChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    void ChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    Ref<ILevelInfo> GetLevelInfo() override { return Ref<ILevelInfo>(this); }
    // The slaves' levels joined in slave order; slaves without levels give none.
    std::vector<float> GetLevels() override;

    // IBassScheduledStart: the slave's anchor and end while the clock plays.
    bool GetAnchor(double iPosition, std::uint32_t& oMixer, std::uint32_t& oChannel,
        std::int64_t& oBytes) override;
    bool ArmEnd(double iPosition) override;
    // Back to the end at the duration.
    void DisarmEnd() override;

protected:
    ~TSlaveAudioSource() override;

    void DoStart() override;
    // Where the slave whose start waited to be heard was heard (a live stream that sounds
    // from the next frame its mixer delivers); the clock's own start where none waits.
    std::optional<TDateTime> DoGetStartTime() override { return fStartTime; }
    bool DoStartTimePending() override { return fHeardPending != 0; }
    void DoPause() override;
    void DoStop() override;
    void DoFadeOut(double iDuration) override;
    void DoSetVolume(float iValue) override;
    void DoSetOptions(TAudioSourceOptions iValue) override;
    void DoSetPosition(double iValue) override;
    QString DoGetDynamicTitle() override;
    void DoEOF() override;
    void DoEndOfFade() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void StopSlaves();
    // Arms the anchor slave's end at the duration or the earlier end armed on the clock;
    // the timing thread waits for it then. Under the clock's lock, while it plays.
    void ArmEndInMix();

    const QList<Ref<IAudioSource>> fSlaveSources;
    QList<Ref<ILevelInfo>> fSlaveSourcesLevelInfo;
    QList<TObjectID> fSlaveObjectIDs;
    std::int32_t fEOFsReceived = 0;
    // The slave whose heard start the clock's start waits for (0: none).
    TObjectID fHeardPending = 0;
    std::optional<TDateTime> fStartTime;
    const bool fDisableChildLogging;
    // The slave that ties its end to the mix (none: the clock's own timing ends it), the
    // clock's position at its last start, and an end armed on the clock (-1: none).
    Ref<IBassScheduledStart> fAnchor;
    double fStartPosition = 0;
    double fArmedEnd = -1;
};
