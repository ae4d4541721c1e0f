#pragma once

// The source controls: one audio source with the behaviour of a player deck.
//
// TBaseSourceControl holds all of it: it asks the item to build its source for a purpose
// on a device set, keeps the play state and the start data, applies the item's
// amplification, markers, tempo, pitch and volume envelope (with an end-of-file warning
// marker of its own added to a copy of the item's markers) and a player's volume and fade
// length, and turns the source's notifications into its own messages (see
// SourceControlIntf.h), posted after the update that caused them. Its subclasses differ in
// their hooks only:
// - TOnAirSourceControl (on air; auto cue-out, action lists): sets the instance's time
//   correction when a time-adjusting hard or soft fixed item starts, and posts
//   "ONAIRSOURCECONTROL_MARKER" for every marker passed;
// - TPFLSourceControl (pre-listen; auto cue-out, auto rewind): counts running PFL
//   playbacks at the instance;
// - TExtPFLSourceControl: a PFL control that also counts external PFL playbacks.
// Start and stop hooks come in pairs: every start calls DoStarted, and a control leaves
// scsPlaying or scsFading only through a path that calls DoStopped; a control destroyed
// while playing ends its counts as well.
//
// Threads: commands from any thread under the control's lock; the source's notifications
// arrive on the control's queue (the shared worker thread), handled under the same lock.
// Lock order: the control, then its source or its item.

#include "playout/SourceControlIntf.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/UpdateObject.h"

#include <QList>
#include <QVariantList>

#include <cstdint>
#include <vector>

class IEOFWarningCueDataItem;
class IMultiPlaylist;
class IPlaybackDevice;
struct TPlaybackDeviceSet;

// The time correction that makes a clock reading iTimeOfDay read iFixTime (both times of
// day as day fractions), taken the short way round midnight: within (-12 h, +12 h].
TDateTime TimeCorrectionTowards(TDateTime iFixTime, TDateTime iTimeOfDay);

class TBaseSourceControl : public TUpdateObject,
                           public virtual ISourceControl,
                           public virtual ILevelInfo {
public:
    static const TClassInfo& ClassInfo();

    // The item builds its source on the device set; an exception from the item (a missing
    // file, a device error) passes to the caller.
    TBaseSourceControl(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose);

    // The item and source of a control over a multi-item playlist (voice tracks, mix
    // editing): the device builds one source for the playlist in the regions given,
    // without fail-safe; without an item a new silence item stands for the control's item.
    // Built before the control, which then takes them (CreateMulti).
    struct TBuiltSource {
        Ref<IPlaylistItem> Item;
        Ref<IAudioSource> Source;
    };
    static TBuiltSource BuildMultiSource(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems,
        const TSetOfByte& iRegions, const Ref<IPlaybackDevice>& iDevice, TAudioPurpose iPurpose);
    TBaseSourceControl(const Ref<IInstanceData>& iInstance, const TBuiltSource& iBuilt)
        : TBaseSourceControl(iInstance, iBuilt.Item, iBuilt.Source)
    {
    }
    // Where a cueable item played with these options stops in the mix: the end of its
    // marker fade (scoAutoFadeOut with a Fade Out marker, no loop) or its Cue Out
    // (scoAutoCueOut), whichever comes first, never past iDuration (the source's); -1 when
    // it plays to the end of its data.
    static double EndInMix(
        const Ref<IPlaylistItem>& iItem, TSourceControlOptions iOptions, double iDuration);
    // A control of class T on the source that BuildMultiSource makes.
    template <class T>
    static Ref<ISourceControl> MakeMulti(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems,
        const TSetOfByte& iRegions, const Ref<IPlaybackDevice>& iDevice, TAudioPurpose iPurpose)
    {
        return Ref<ISourceControl>(NewObject<T>(
            iInstance, BuildMultiSource(iInstance, iItem, iItems, iRegions, iDevice, iPurpose)));
    }
    static Ref<ISourceControl> CreateMulti(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems,
        const TSetOfByte& iRegions, const Ref<IPlaybackDevice>& iDevice, TAudioPurpose iPurpose);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ISourceControl
    Ref<IPlaylistItem> GetItem() override;
    Ref<IAudioSource> GetSource() override { return ReadField(fSource); }
    Ref<ILevelInfo> GetLevelInfo() override;
    bool IsCueable() override { return fIsCueable; }
    bool IsPlaying() override;
    double GetDuration() override { return ReadField(fDuration); }
    double GetPosition() override;
    void SetPosition(double iValue) override;
    TSourceControlState GetState() override { return ReadField(fState); }
    TSourceControlOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TSourceControlOptions iValue) override;
    TDateTime GetStartTime() override { return ReadField(fStartTime); }
    double GetStartPosition() override { return ReadField(fStartPosition); }
    std::int64_t GetStartTickCount() override { return ReadField(fStartTickCount); }
    float GetVolume() override { return ReadField(fVolume); }
    void SetVolume(float iValue) override;
    double GetEOFWarning() override { return ReadField(fEOFWarning); }
    void SetEOFWarning(double iValue) override;
    double GetFadeDuration() override { return ReadField(fFadeDuration); }
    void SetFadeDuration(double iValue) override;
    double GetPreroll() override { return ReadField(fPreroll); }
    void SetPreroll(double iValue) override;
    double GetPlaybackDuration() override;
    bool IsAfterStartNext() override { return ReadField(fAfterStartNext); }
    bool IsAfterEOFWarning() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void FadeOut() override;
    bool ArmCut(double iPosition) override;
    void DisarmCut() override;
    void EndMon(double iDuration) override;
    void ReleaseIfFinished() override;

    // ILevelInfo: the source's levels, empty when it has no meter.
    std::vector<float> GetLevels() override;

    // The source position at which the end-of-file warning falls.
    double GetEOFWarningPosition() { return ReadField(fEOFWarningPosition); }

protected:
    // For controls whose source is built elsewhere (a multi-item source for editing): the
    // control takes iSource for iItem.
    TBaseSourceControl(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const Ref<IAudioSource>& iSource);
    ~TBaseSourceControl() override;

    // The class's default options; none here.
    virtual void InitOptions() { }
    // After every start, inside the update.
    virtual void DoStarted() { }
    // After playback ended or paused, inside the update (or while being destroyed).
    virtual void DoStopped() { }
    // Playback passed a marker of the item.
    virtual void DoMarker(TCuePositionType iType);

    // Finishes the set-up with the class's hooks: InitOptions, the item settings, and the
    // observation of item and source.
    void AfterConstruction() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    // The change message, then the messages added during the update, in order.
    void NotifyChange() override;

    // Posted to the observers when the outermost update ends; at once while the control
    // is being destroyed (no update ends any more then).
    void AddPendingMessage(const QString& iType, const QVariantList& iData = {});
    // Playing or fading: the states a DoStopped has to end.
    bool IsRunning() const { return fState == scsPlaying || fState == scsFading; }

    Ref<IAudioSource> fSource;
    // Its owner let go of it while it sounded: the source is given back when it ends.
    bool fReleaseWhenFinished = false;
    Ref<ILevelInfo> fSourceLevelInfo;
    Ref<IPlaylistItem> fItem;
    TObjectID fItemObjectID = 0;
    TObjectID fSourceObjectID = 0;
    bool fIsCueable = false;
    TSourceControlState fState = scsStopped;
    TSourceControlOptions fOptions;
    double fEOFWarning = 0;
    double fEOFWarningPosition = 0;
    Ref<IEOFWarningCueDataItem> fEOFWarningCueDataItem;
    double fDuration = 0;
    TDateTime fStartTime = 0;
    double fStartPosition = 0;
    std::int64_t fStartTickCount = 0;
    float fVolume = 0;
    bool fAfterStartNext = false;
    double fFadeDuration = 0;
    double fPreroll = 0;
    // The source begins the marker's fade by itself; the marker only marks it.
    bool fFadeArmed = false;
    // The source ends itself in the mix at EndInMix.
    bool fEndArmed = false;
    // The source begins a fade at fCutPosition by itself (ArmCut).
    bool fCutArmed = false;
    double fCutPosition = 0;

private:
    void Init();
    void ApplyItemSettings();
    void SetState(TSourceControlState iValue);
    // Starts a fade in scsPlaying: the full fade, or the one from the Fade Out marker to
    // the item's fade end.
    void StartFade(bool iMarkerFade);
    // The length of that fade when it starts at iPosition.
    double FadeLength(bool iMarkerFade, double iPosition);
    // While playing with scoAutoFadeOut (no loop) and a Fade Out marker: the marker's fade
    // is armed in the source, to begin at the marker's frame; otherwise withdrawn.
    // Also arms the end (EndInMix) in the source, so that it stops at exactly that frame.
    void ArmMarkerFade();
    void DisarmMarkerFade();
    void ArmEnd();
    void DisarmEnd();
    // The item is cueable, scoLoop is set and the source cannot loop by itself.
    bool LoopsHere();
    void RestartLoop();
    // End of file, end of fade or the Cue Out marker: iPauseSource for the end of a fade
    // or Cue Out (the source still plays), not for the end of the file.
    void EndOfPlayback(bool iPauseSource);
    void EndOfFile();
    void EndOfFade();
    void ObserveItemAndSource(bool iObserve);

    struct TPendingMessage {
        QString Type;
        QVariantList Data;
    };
    QList<TPendingMessage> fPendingMessages;
    bool fObserving = false;
    // Kept for the end: the queue is gone by the time the destructor runs.
    TMessageHandle fObserverHandle = 0;
};

class TOnAirSourceControl : public TBaseSourceControl {
public:
    static const TClassInfo& ClassInfo();

    TOnAirSourceControl(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const TPlaybackDeviceSet& iDevices);
    TOnAirSourceControl(const Ref<IInstanceData>& iInstance, const TBuiltSource& iBuilt)
        : TBaseSourceControl(iInstance, iBuilt)
    {
    }
    static Ref<ISourceControl> CreateMulti(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems,
        const TSetOfByte& iRegions, const Ref<IPlaybackDevice>& iDevice);

protected:
    void InitOptions() override;
    void DoStarted() override;
    void DoMarker(TCuePositionType iType) override;
};

class TPFLSourceControl : public TBaseSourceControl {
public:
    static const TClassInfo& ClassInfo();

    TPFLSourceControl(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const TPlaybackDeviceSet& iDevices);
    TPFLSourceControl(const Ref<IInstanceData>& iInstance, const TBuiltSource& iBuilt)
        : TBaseSourceControl(iInstance, iBuilt)
    {
    }
    static Ref<ISourceControl> CreateMulti(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems,
        const TSetOfByte& iRegions, const Ref<IPlaybackDevice>& iDevice);

protected:
    ~TPFLSourceControl() override;

    void InitOptions() override;
    void DoStarted() override;
    void DoStopped() override;

private:
    void CountStop();
};

class TExtPFLSourceControl : public TPFLSourceControl {
public:
    static const TClassInfo& ClassInfo();

    using TPFLSourceControl::TPFLSourceControl;
    static Ref<ISourceControl> CreateMulti(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems,
        const TSetOfByte& iRegions, const Ref<IPlaybackDevice>& iDevice);

protected:
    ~TExtPFLSourceControl() override;

    void DoStarted() override;
    void DoStopped() override;

private:
    void CountExtStop();
};
