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
// Threads: as TBaseBassCueableSource.

#include "audio/AudioLibRoutines.h"
#include "audio/BaseBassCueableSource.h"

class TBaseBassFileAudioSource : public TBaseBassCueableSource {
public:
    static const TClassInfo& ClassInfo();

    TBaseBassFileAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer);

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

protected:
    ~TBaseBassFileAudioSource() override;

    void SetupChannel() override;
    void DoStart() override;
    void DoPause() override;
    void DoStop() override;
    void DoSetTempo(float iValue) override;
    void DoSetPitch(float iValue) override;
    void MoveChannel(std::int64_t iBytes) override;

    // Takes the channel out of the mixer when it is in; fPluggedIn stays.
    void LeaveMixer();

    bool fPluggedIn = false;
    std::uint32_t fChannelCreateFlags = 0;
    std::uint32_t fMatrixFlags = 0;
    TMixerMatrix fMatrix;

private:
    void JoinMixer();
};
