#pragma once

// TBassStreamMultiplexer: plays a multi-playlist as one mix. Every entry of the regions
// asked for is opened as a decoding channel (file items through their file data, or
// straight from a local file without a file manager; silence items as silence of their
// length; with fail-safe a file that cannot be opened as silence of its length) and
// scheduled into a decoding mixer: it joins at its offset plus its cue-in, plays until
// its fade end, and carries a volume envelope made of its own envelope, its fade-in and
// its fade-out. ResetAllChannels restarts the schedule at any position of the timeline;
// SyncInfo takes new offsets and cue positions from a changed playlist.
//
// The mixer's syncs post "MULTIPLEXER_STARTSYNC", "..._STOPSYNC", "..._EOFSYNC" (value:
// the item channel) and "MULTIPLEXER_EOF" to the multiplexer's queue; they become the
// item events (OnItemStarted, OnItemStopped) and "STREAMMULTIPLEXER_EOF". A pause ends
// the audible items' events and the next start begins them again.
//
// Threads: any thread under the lock it shares with its owner; the sync procedures run on
// the layer's sync thread and only post.

#include "audio/BassAudioSourceIntf.h"

#include "core/QuorvaneTypes.h"
#include "core/UpdateObject.h"

#include "platform/audiolib/AudioLib.h"

#include <functional>
#include <vector>

class IBassMixer;
class IFileData;
class IMultiPlaylist;
class IPlaylistItem;
class IStream;

class TBassStreamMultiplexer : public TUpdateObject {
public:
    struct TItemInfo {
        Ref<IPlaylistItem> Item;
        double Offset = 0;
        double Duration = 0;
        double CueIn = 0;
        double FadeIn = 0;
        double FadeOut = 0;
        double CueOut = 0;
        double PlayUntil = 0;
        Ref<IFileData> Data;
        Ref<IStream> Stream;
        audiolib::THandle Channel = 0;
        std::uint8_t Region = 0;
        std::int32_t ChannelCount = 0;
        bool HasEnvelope = false;
        audiolib::THandle StartSync = 0;
        audiolib::THandle StopSync = 0;
        audiolib::THandle EOFSync = 0;
        bool Playing = false;
        bool PlayingWhenPaused = false;
    };
    using TItemStartedEvent
        = std::function<void(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion)>;
    using TItemStoppedEvent = std::function<void(const Ref<IPlaylistItem>& iItem)>;

    static const TClassInfo& ClassInfo();

    // Raises "Playlist must not be empty." for an empty playlist and "Cannot handle item
    // "%s": %s" for an entry that cannot be opened or scheduled.
    TBassStreamMultiplexer(const Ref<IInstanceData>& iInstance, const Ref<IBassMixer>& iMixer,
        const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
        bool iFailsafe, const Ref<IMutex>& iSharedLock);

    // Takes offsets and cue positions anew from the playlist (same items).
    void SyncInfo(const Ref<IMultiPlaylist>& iPlaylist);
    // Restarts the schedule with the mixer's position 0 at iNewStartPos seconds of the
    // timeline.
    void ResetAllChannels(double iNewStartPos);
    void PlaybackStarted();
    void PlaybackPaused();

    std::int32_t GetItemCount();
    // A copy; ERangeError outside 0 ... count - 1.
    TItemInfo GetItemInfo(std::int32_t iIndex);
    double GetDuration() { return ReadField(fDuration); }
    double GetStartPosition() { return ReadField(fStartPosTV); }
    std::int64_t GetStartChannelPos() { return ReadField(fStartChannelPos); }
    bool GetEnded() { return ReadField(fEnded); }

    TItemStartedEvent OnItemStarted;
    TItemStoppedEvent OnItemStopped;

protected:
    ~TBassStreamMultiplexer() override;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void OpenItem(TItemInfo& ioInfo, TAudioPurpose iPurpose, bool iFailsafe);
    audiolib::THandle OpenSilence(TItemInfo& ioInfo, double iDuration);
    void AddItemChannel(TItemInfo& ioInfo);
    void BuildItemEnvelope(TItemInfo& ioInfo);
    void RemoveItemSyncs(TItemInfo& ioInfo);
    void ItemStarted(TItemInfo& ioInfo);
    void ItemStopped(TItemInfo& ioInfo);
    TItemInfo* FindChannel(audiolib::THandle iChannel);
    std::int64_t MixerBytes(double iSeconds);

    Ref<IBassMixer> fMixer;
    audiolib::THandle fMixerChannel = 0;
    TSetOfByte fRegions;
    std::vector<TItemInfo> fInfo;
    double fDuration = 0;
    double fStartPosTV = 0;
    std::int64_t fStartChannelPos = 0;
    audiolib::THandle fEndSync = 0;
    bool fEnded = false;
    bool fPaused = false;
    bool fSplitRegions = false;
    TBassCallbackInfo fCallbackInfo;
};
