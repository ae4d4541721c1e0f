#pragma once

// TBaseAudioSource: what every audio source shares. It holds the item and the device the
// source plays on, the options, volume, amplification, tempo, pitch and preroll, its own
// copy of the item's markers, and turns start and stop into what playout depends on: the
// log entry of the item (asoLogging, unless the item has pioNoLogging), the item's start
// and stop actions (asoWorkActionLists), track markers logged as items of their own, and
// the messages posted to the observers when the outermost update ends, in the order they
// were added (after the change message of that update).
//
// Subclasses play: they override the Do... hooks and call DoEOF, DoEndOfFade and
// HandleCueDataItem from inside an update of the source.
//
// Threads: any thread; getters under the read side of the source's re-entrant lock,
// everything else under the update side. The markers share the lock.

#include "audio/intf/AudioSourceIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceServicesIntf.h"
#include "core/UpdateObject.h"

#include <QList>
#include <QVariantList>

#include <optional>

class IActionList;
class ICueDataItem;

class TBaseAudioSource : public TUpdateObject, public virtual IAudioSource {
public:
    static const TClassInfo& ClassInfo();

    TBaseAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IAudioSource
    Ref<IPlaylistItem> GetItem() override;
    std::uint8_t GetRegion() override { return ReadField(fRegion); }
    void SetRegion(std::uint8_t iValue) override;
    TAudioSourceCapabilities GetCapabilities() override { return {}; }
    TAudioSourceOptions GetOptions() override { return fOptions; }
    void SetOptions(TAudioSourceOptions iValue) override;
    float GetAmplification() override { return ReadField(fAmplification); }
    void SetAmplification(float iValue) override;
    float GetVolume() override { return ReadField(fVolume); }
    void SetVolume(float iValue) override;
    double GetPreroll() override { return ReadField(fPreroll); }
    void SetPreroll(double iValue) override;
    bool GetIsPlaying() override { return ReadField(fIsPlaying); }
    void Start() override;
    void Pause() override;
    void Stop() override;
    void FadeOut(double iDuration) override;
    void Reset() override;
    bool CanChangeDevices(const TPlaybackDeviceSet&) override { return false; }
    void ChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    void SetCueData(const Ref<ICueData>& iValue) override;
    double GetDuration() override;
    double GetPosition() override;
    void SetPosition(double iValue) override;
    float GetPitch() override { return ReadField(fPitch); }
    void SetPitch(float iValue) override;
    float GetTempo() override { return ReadField(fTempo); }
    void SetTempo(float iValue) override;
    void SetVolumeEnvelope(const Ref<IEnvelope>& iValue) override;
    Ref<ILevelInfo> GetLevelInfo() override { return {}; }
    QString GetDynamicTitle() override;
    bool IsCueable() override { return GetCapabilities().Contains(ascCueable); }
    // Whether the last start waits to be heard, and when it was (or counts as) heard; a
    // source whose start is heard later posts "AUDIOSOURCE_STARTHEARD" then.
    bool StartHeardPending();
    std::optional<TDateTime> HeardStartTime();
    bool IsGrowing() override { return fIsGrowing; }
    void CueModeOn(double) override { }
    void CueModeOff() override { }

protected:
    ~TBaseAudioSource() override;

    // Starts the list, when there is one, without waiting for it.
    static void RunActionsAsync(const Ref<IActionList>& iActions);

    virtual void DoStart() { }
    // When the start that DoStart just made took effect, the instance's time, where the
    // source knows it better than the moment of the call (the start is logged with it);
    // none: now.
    virtual std::optional<TDateTime> DoGetStartTime() { return std::nullopt; }
    // The start DoStart just made is not heard yet: its log entry waits until the source
    // calls StartHeard (or until it stops playing first).
    virtual bool DoStartTimePending() { return false; }
    // The first frame of the start was heard at DoGetStartTime: a log entry that waited
    // for it is made now, and the observers are told. Inside an update.
    void StartHeard();
    virtual void DoPause() { }
    virtual void DoStop() { }
    virtual void DoFadeOut(double) { }
    // Back to the item's effective cue-in, for a cueable item.
    virtual void DoReset();
    virtual void ItemChanged() { }
    virtual void DoSetVolume(float) { }
    virtual void DoSetAmplification(float) { }
    virtual void DoSetTempo(float) { }
    virtual void DoSetPitch(float) { }
    virtual void DoSetPreroll(double) { }
    virtual void DoSetOptions(TAudioSourceOptions iValue) { fOptions = iValue; }
    // "Source is not cueable" here.
    virtual double DoGetDuration();
    virtual double DoGetPosition();
    virtual void DoSetPosition(double iValue);
    // "Source does not support dynamic titles." here.
    virtual QString DoGetDynamicTitle();
    virtual void DoSetVolumeEnvelope(const Ref<IEnvelope>&) { }
    // The end of the audio, and the end of a fade-out: stop when playing, then post
    // "AUDIOSOURCE_EOF" / "AUDIOSOURCE_ENDOFFADE" in any case. Inside an update.
    virtual void DoEOF();
    virtual void DoEndOfFade();
    // Playback passed the marker. Inside an update.
    void HandleCueDataItem(const Ref<ICueDataItem>& iItem);
    // Posted to the observers when the outermost update ends.
    void AddPendingMessage(const QString& iType, const QVariantList& iData = {});

    void NotifyChange() override;
    // After the inherited handling: a message from the item calls ItemChanged.
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

    // Whether the item is logged: asoLogging and no pioNoLogging.
    bool LogsItem();

    Ref<IPlaylistItem> fItem;
    TObjectID fItemObjectID = 0;
    QString fPlaybackDeviceID;
    TAudioSourceOptions fOptions;
    bool fIsGrowing = false;
    Ref<ICueData> fCueData;
    bool fIsPlaying = false;
    float fVolume = 0;
    float fAmplification = 0;
    float fTempo = 0;
    float fPitch = 0;
    double fPreroll = 0;
    std::uint8_t fRegion = 0;
    Ref<ILoggingTicket> fLoggingTicket;
    Ref<ILoggingTicket> fCurrentTrackMarkerLoggingTicket;

private:
    // Opens the item's log entry, at DoGetStartTime where the source knows it.
    void BeginLog();
    // The log entry waits for StartHeard.
    bool fStartLogPending = false;

    // When playing: not playing any more, the hook (DoPause or DoStop) called, the log
    // entries ended and the stop actions run.
    void EndPlaying(void (TBaseAudioSource::*iHook)());
    // Stores a changed value (a NaN always differs) and calls the hook.
    template <class T> void SetAndNotify(T& ioField, T iValue, void (TBaseAudioSource::*iHook)(T));

    struct TPendingMessage {
        QString Type;
        QVariantList Data;
    };
    QList<TPendingMessage> fPendingMessages;
};
