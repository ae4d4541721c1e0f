#pragma once

// TBaseBassCueableSource: the base of the sources whose channel has a timeline that can be
// positioned (files, containers). On top of TBaseBassAudioSource it
// - places one position sync per cue position of the item, whose passing is reported as
//   "AUDIOSOURCE_MARKER" (re-placed one by one when a position or the cue offset moves);
// - loops with asoLoop: at the loop-out marker (or without one at the cue-out marker, or
//   without both at the end of the channel) playback jumps back to the loop-in (or the
//   cue-in), and the cue-out marker and the end of file are then not reported;
// - applies the item's fade-in and volume envelope as volume-envelope effects that follow
//   the channel position;
// - offers a cue mode that repeats the tenth of a second after a position (scrubbing);
// - watches a local file that is still being written ("CHECK_FILESIZE" every second)
//   and keeps the item's duration at least as long as what the source has played.
//
// Threads: as TBaseBassAudioSource. The looping, cue-mode and envelope-seek procedures
// are mix-time syncs: they run inside the pull on the mixing thread, move the channel's
// position and tell the envelopes through the layer's in-pull calls, and neither lock,
// allocate nor post; they read only atomics that the message thread writes. The marker procedures
// run on the layer's sync thread and post.

#include "audio/BaseBassAudioSource.h"
#include "audio/BassVolumeEnvelopeFX.h"

#include "core/QuorvaneTypes.h"

#include <array>
#include <atomic>
#include <vector>

class TBaseBassCueableSource : public TBaseBassAudioSource, public virtual IBassScheduledFade {
public:
    static const TClassInfo& ClassInfo();

    TBaseBassCueableSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassScheduledFade: a volume slide that waits in the channel for the frame of the
    // position.
    bool ArmFadeOut(double iPosition, double iDuration) override;
    void DisarmFadeOut() override;

    TAudioSourceCapabilities GetCapabilities() override
    {
        return { ascCueable, ascCueMode, ascLoop };
    }
    void CueModeOn(double iPosition) override;
    void CueModeOff() override;

    // The item time at which the channel's position 0 lies (0 for files); re-applies the
    // cue positions.
    void SetCueOffset(double iValue);

    // What the envelope-seek and cue-mode procedures read.
    struct TSeekInfo {
        TBassCallbackInfo* CallbackInfo = nullptr;
        // Bytes per frame of the channel; set before the first sync.
        std::int64_t FrameBytes = 4;
        std::atomic<audiolib::THandle> FadeInEnvelopeFX { 0 };
        std::atomic<audiolib::THandle> VolumeEnvelopeFX { 0 };
        std::atomic<std::int64_t> CueModePosition { 0 };
    };

    // The marker record a sync procedure receives.
    struct TMarkerSyncInfo {
        TCuePositionType Kind = ptCueIn;
        audiolib::THandle Sync = 0;
        audiolib::THandle LoopSync = 0;
        double Position = 0;
        TBassCallbackInfo* CallbackInfo = nullptr;
        TSeekInfo* Seek = nullptr;
    };

protected:
    ~TBaseBassCueableSource() override;

    void SetupChannel() override;
    void ItemChanged() override;
    void DoSetOptions(TAudioSourceOptions iValue) override;
    double DoGetDuration() override;
    double DoGetPosition() override;
    void DoSetPosition(double iValue) override;
    void DoSetVolumeEnvelope(const Ref<IEnvelope>& iValue) override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

    // Whether the channel's timeline is the item's, so that a start, a fade or a position
    // can be placed on a frame of it ahead of time (not for a source that assembles its
    // timeline itself).
    virtual bool HasClockTimeline() const { return true; }
    // A sync procedure for the end the mix gives the source (an armed end): the pull does
    // not reach the Cue Out marker's own sync there, so this one reports the marker
    // (iUser: the Cue Out marker's record). The sync thread.
    static void MixEndSyncProc(
        audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept;

    // Moves the channel to a byte position; the envelopes follow. Subclasses that play
    // through a mixer override MoveChannel.
    void SeekChannel(std::int64_t iBytes);
    virtual void MoveChannel(std::int64_t iBytes);
    std::int64_t SecondsToBytes(double iSeconds);
    double BytesToSeconds(std::int64_t iBytes);

    bool fCueMode = false;
    audiolib::THandle fCueModeSync = 0;
    audiolib::THandle fVolumeEnvelopeFX = 0;
    audiolib::THandle fFadeInEnvelopeFX = 0;
    TCuePositions fLastCuePositions;
    double fCueOffset = 0;
    double fLastCueOffset = 0;
    std::array<TMarkerSyncInfo, kCuePositionTypeCount> fMarkerSyncInfo;
    QString fFileSizeFilename;
    bool fFileSizeChecked = false;
    std::int64_t fFileSize = 0;
    bool fContentChangeNotified = false;
    TSeekInfo fSeekInfo;

private:
    void PostCheckFileSize();
    void CheckFileSize();
    void UpdateSeekHint();
    // A new volume-envelope effect with the nodes; 0 when the channel takes none.
    audiolib::THandle AddEnvelope(const std::vector<TVolumeEnvelopeNode>& iNodes);
    // The pending envelope-seek sync, replaced by each seek.
    audiolib::THandle fEnvelopeSeekSync = 0;
};
