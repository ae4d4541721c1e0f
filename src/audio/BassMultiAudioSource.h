#pragma once

// TBassMultiAudioSource: the cueable source of a container: a decoding mixer of the
// device's format into which a TBassStreamMultiplexer schedules the container's timeline,
// joined to the device mixer like a file's channel. Positions are timeline positions;
// a seek restarts the schedule there. Each sub-item that starts becomes the dynamic title
// and, with asoLogging, a log entry of its own (unless it or the container has
// pioNoLogging) that ends when the sub-item stops or the container pauses; with
// asoWorkActionLists the sub-items' start and stop actions run. asoLoop starts the
// container again at 0 at its end. Its start, its end and a start tied to a frame of it can
// be armed in the device mixer as a file's: the multiplexer places every sub-item on the
// decoding mixer's frames when the timeline is set, and its first frame is where it was set.
//
// Threads: as TBaseBassFileAudioSource; the multiplexer shares the source's lock and its
// item events arrive on the multiplexer's queue.

#include "audio/BaseBassFileAudioSource.h"

#include "core/QuorvaneTypes.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

class IMultiPlaylist;
class ILoggingTicket;
class TBassStreamMultiplexer;

// The container source's own operations.
class IMultiAudioSource : public virtual IAudioSource {
public:
    static constexpr TGUID IID = TGUID::FromString("{5D2B7E41-0C96-4F3A-8B15-E7A9C4D06F28}");

    // The timeline start (offset + cue-in) of the nearest item before / after the current
    // position, less iBefore, not below 0; after the last item the container's duration.
    virtual double FindPreviousOffset(double iFrom, double iBefore) = 0;
    virtual double FindNextOffset(double iFrom, double iBefore) = 0;
    virtual double GetItemOffset(std::int32_t iIndex) = 0;
    // Takes a changed timeline (same items) and plays on where it was.
    virtual void SyncPlaylist(const Ref<IMultiPlaylist>& iPlaylist) = 0;
};

class TBassMultiAudioSource : public TBaseBassFileAudioSource, public virtual IMultiAudioSource {
public:
    static const TClassInfo& ClassInfo();

    TBassMultiAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IMultiPlaylist>& iItems,
        const TSetOfByte& iRegions, const Ref<IBassMixer>& iMixer, TAudioPurpose iPurpose,
        bool iFailsafe);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    void Start() override;

    TAudioSourceCapabilities GetCapabilities() override
    {
        return { ascCueable, ascDynamicTitle, ascCueMode, ascLoop };
    }

    // IMultiAudioSource
    double FindPreviousOffset(double iFrom, double iBefore) override;
    double FindNextOffset(double iFrom, double iBefore) override;
    double GetItemOffset(std::int32_t iIndex) override;
    void SyncPlaylist(const Ref<IMultiPlaylist>& iPlaylist) override;

    TBassStreamMultiplexer& Multiplexer() { return *fMultiplexer; }

protected:
    ~TBassMultiAudioSource() override;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void DoStart() override;
    // A container's entry is made at its start, ahead of those of its sub-items.
    bool DoStartTimePending() override { return false; }
    void DoPause() override;
    void DoStop() override;
    void DoReset() override;
    void DoSetOptions(TAudioSourceOptions iValue) override;
    double DoGetDuration() override;
    double DoGetPosition() override;
    void DoSetPosition(double iValue) override;
    QString DoGetDynamicTitle() override;
    void DoSetVolumeEnvelope(const Ref<IEnvelope>&) override { }
    void DoEOF() override;
    // The timeline starts again where it was armed; the sub-items that sounded end.
    void ReturnToArmedPosition(std::int64_t iBytes) override;

private:
    // iAt: when the sub-item began, for one that began before the start was taken over.
    void DoItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
        std::optional<TDateTime> iAt = std::nullopt);
    void DoItemStopped(const Ref<IPlaylistItem>& iItem);
    // Restarts the schedule at iPosition, pausing and resuming around it when playing.
    void RestartAt(double iPosition, const Ref<IMultiPlaylist>& iPlaylist);
    // The timeline starts of the items (offset + cue-in).
    std::vector<double> ItemStarts();

    Ref<IBassMixer> fChannelMixer;
    Ref<TBassStreamMultiplexer> fMultiplexer;
    Ref<IPlaylistItem> fLastStartedItem;
    // Sub-items that began while the start was armed, not yet taken over (their events
    // wait for Start).
    std::vector<std::pair<Ref<IPlaylistItem>, std::uint8_t>> fStartedWhileArmed;
    std::map<IPlaylistItem*, Ref<ILoggingTicket>> fLoggingTickets;
    TMessageHandle fMultiplexerObserver = 0;
};
