#pragma once

// TBaseBassFileAudioSource: what the file sources share: the way of the decoding channel
// into the device mixer. Start plugs the channel into the mixer (through a channel matrix,
// or mixed down, when the formats differ; a channel that needs a matrix joins paused and
// is unpaused once the matrix is in place), Pause takes it out keeping its position, Stop
// takes it out and rewinds to 0, and a fade-out's end stops it. IsPlaying is the
// plugged-in state: cue mode plugs the channel in as well, and a Pause or Stop after it
// takes the channel out again.
//
// The position is the channel's own, the frames the mixer pulled from it: the mixer's
// count of what it delivered does not follow a loop's jump inside the pull, and with the
// mixer at the file's rate the two are the same.
//
// A scheduled start (IBassScheduledStart) plugs the channel in paused with its start
// tied to a frame of the leader's channel; until Start takes it over the source does not count as
// playing (GetIsPlaying false, not reported to the mixer), and Pause, Stop, a move and
// freeing the source withdraw it. A start is logged at the frame where the mixer took it
// up, or, for a source that joins the mixer, at the frame where the mixer delivered its
// first frame (its data may come a round or two late): the log entry waits for that
// ("BASS_FIRSTFRAME"). Both are placed in time on the timeline of the mixer's pulls.
//
// Threads: as TBaseBassCueableSource.

#include "audio/AudioLibRoutines.h"
#include "audio/BaseBassCueableSource.h"

class TBaseBassFileAudioSource : public TBaseBassCueableSource,
                                 public virtual IBassScheduledStart,
                                 public virtual IBassReleasableSource {
public:
    static const TClassInfo& ClassInfo();

    TBaseBassFileAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool GetIsPlaying() override { return ReadField(fPluggedIn); }
    void Pause() override;
    void Stop() override;

    // A source moves to any output of the audio library layer.
    bool CanChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    // Moves to the main device's mixer (ChangeMixer); raises for another kind of device.
    void ChangeDevices(const TPlaybackDeviceSet& iDevices) override;

    // Moves the source to another device's mixer: a plugged-in channel leaves the old
    // mixer and joins the new one where it was, a paused one joins it at the next start.
    void ChangeMixer(const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer);

    // IBassScheduledStart
    bool GetAnchor(double iPosition, std::uint32_t& oMixer, std::uint32_t& oChannel,
        std::int64_t& oBytes) override;
    bool ScheduleStart(std::uint32_t iMixer, std::uint32_t iLeader, std::int64_t iBytes,
        double iNotBefore = -1) override;
    void CancelScheduledStart() override;
    std::int64_t GetScheduledStart() override;
    bool IsScheduledStartTakenUp() override;
    bool ArmEnd(double iPosition) override;
    void DisarmEnd() override;
    double GetPositionAtClock(std::int64_t iClockBytes) override;

    // IBassReleasableSource: out of the mixer (an armed start withdrawn), and the channel
    // freed.
    void ReleasePlayback() override;

protected:
    ~TBaseBassFileAudioSource() override;

    void SetupChannel() override;
    void DoStart() override;
    // Where the mixer took the start up (a scheduled one) or plays its first frame.
    std::optional<TDateTime> DoGetStartTime() override { return fStartTime; }
    bool DoStartTimePending() override { return fFirstFramePending; }
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void DoPause() override;
    void DoStop() override;
    void DoReset() override;
    void DoSetTempo(float iValue) override;
    void DoSetPitch(float iValue) override;
    void MoveChannel(std::int64_t iBytes) override;

    // Takes the channel out of the mixer when it is in; fPluggedIn stays.
    void LeaveMixer();
    // A start is armed in the mixer (taken up or not) and Start has not taken it over.
    bool IsStartArmed() const { return fScheduledStart >= 0; }
    // A start the mixer took up was withdrawn: the channel, out of the mixer, goes back to
    // byte iBytes, where it was armed.
    virtual void ReturnToArmedPosition(std::int64_t iBytes);

    bool fPluggedIn = false;
    std::uint32_t fChannelCreateFlags = 0;
    std::uint32_t fMatrixFlags = 0;
    TMixerMatrix fMatrix;

private:
    // Whether item position iPosition is a byte of the channel that the mix reaches
    // exactly (no cue mode, loop, tempo or pitch in the way). Under the source's lock.
    bool OnMixTimeline(double iPosition);
    // Adds the channel to the mixer with its matrix; paused when iPaused.
    void AddToMixer(bool iPaused);
    void JoinMixer();
    // The other way round: the mixer's clock byte that it delivers at the instance's time
    // iTime; -1 when the mixer cannot tell.
    std::int64_t MixerClockByte(TDateTime iTime);
    // The mix took an armed start up ("BASS_MIXSTART").
    static void MixStartSyncProc(audiolib::THandle iSync, audiolib::THandle iChannel,
        std::uint32_t iData, void* iUser) noexcept;
    // No start armed any more.
    void ForgetSchedule();

    // A start tied to a leader: the leader, its byte (-1 for none) and the channel
    // position this source was armed at.
    std::uint32_t fScheduledLeader = 0;
    // The mixer's End sync that reports an armed end; 0 for none.
    std::uint32_t fEndSync = 0;
    std::int64_t fScheduledStart = -1;
    std::int64_t fArmedPosition = 0;
    // A start not before a time: the time asked for and the mixer's clock byte it was
    // placed at (-1 for none).
    TDateTime fScheduledNotBefore = -1;
    std::int64_t fScheduledNotBeforeByte = -1;
    // When the last start took effect (DoGetStartTime).
    std::optional<TDateTime> fStartTime;
    // The source joined the mixer and its first frame is not delivered yet.
    bool fFirstFramePending = false;
};
