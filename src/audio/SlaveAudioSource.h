#pragma once

// TSlaveAudioSource: a silence source that acts as the clock and conductor of other
// sources (its slaves): it starts, pauses, stops, fades, positions and moves them with
// itself, passes its volume and options on (never asoLoop; never asoLogging when child
// logging is disabled), and ends when its duration has passed (stopping every slave) or
// when every slave has posted "AUDIOSOURCE_EOF" since the last start. Amplification,
// tempo, pitch, preroll, envelope, cue mode and markers stay with the clock.
//
// Threads: as the silence source. Slave operations run while the clock's lock is held,
// so a slave's lock is always taken after the clock's. The slaves' messages arrive on
// the clock's message queue. A slave that raises stops the call at that slave.

#include "audio/SilenceAudioSource.h"

#include <QList>

class TSlaveAudioSource : public TSilenceAudioSource {
public:
    static const TClassInfo& ClassInfo();

    TSlaveAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, double iDuration, const QList<Ref<IAudioSource>>& iSlaves,
        bool iDisableChildLogging);

    TAudioSourceCapabilities GetCapabilities() override;
    bool CanChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    void ChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    Ref<ILevelInfo> GetLevelInfo() override { return Ref<ILevelInfo>(this); }
    // The slaves' levels joined in slave order; slaves without levels give none.
    std::vector<float> GetLevels() override;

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

    const QList<Ref<IAudioSource>> fSlaveSources;
    QList<Ref<ILevelInfo>> fSlaveSourcesLevelInfo;
    QList<TObjectID> fSlaveObjectIDs;
    std::int32_t fEOFsReceived = 0;
    // The slave whose heard start the clock's start waits for (0: none).
    TObjectID fHeardPending = 0;
    std::optional<TDateTime> fStartTime;
    const bool fDisableChildLogging;
};
