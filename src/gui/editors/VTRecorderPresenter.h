#pragma once

// TVTRecorderPresenter: what the voice-track recorder window holds, without widgets. The
// recorder records a spoken link between two neighbouring items: A, whose end the
// presenter talks over, and B, which follows. It plays copies of A and B on two players of
// its own (routing nodes "VT_PlayerA" and "VT_PlayerB"), lets the presenter set each
// player's volume while talking and, while a take is recorded, turns those volume moves
// into envelope points of the copies (tagged "VT_END" on A, "VT_BEGIN" on B; points of an
// earlier voice track on the same pair are removed when the copies are made).
//
// A slot whose item is missing or not cueable is empty: it has no player and every action
// on it does nothing. Player A starts max(cue-in, playback end - preroll) into A (setting
// "VoiceTracking" / "Recorder" / "Preroll", 10 s); B starts at its cue-in.
//
// Commands (EXECUTE messages of the remote controller, compared exactly): "VT PLAYER A|B
// START|FADEOUT|STOP", "VT RECORD START|STOP|CANCEL", "VT SAVE", "VT CANCEL", "VT EDIT",
// "VT PLAYER A|B VOLUME <dB>" (a dot or a comma as decimal mark is read, but the pattern
// takes only a dot) and "VT PLAYER A|B VOLUME <n>/<d>" (a fader position, 1/1 = 0 dB).
// Every volume change broadcasts "VT_VOLUME" (player letter, dB, source "GUI" or
// "REMOTE"); a remote change moves the slider without a second message.
//
// Only one recorder may be open in a process at a time (Claim); while one is, the
// voice-tracking module counts it (VTStarted / VTStopped).
//
// Carts: with the playout engine running, the cartwall module loaded and the option
// "Cartwall" on, the recorder takes the cartwall over (on-air mode VT, given back when the
// recorder goes), stops its carts when a take starts, and reports each cart started,
// faded or stopped during a take (OnCart), so that they are mixed into the take.
//
// Threads: main thread only; its queue is served by the main thread.

#include "playout/CartwallTypes.h"
#include "playout/SourceControlIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Interface.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class IAudioCartwallItem;
class IAudioSource;
class IBaseMessage;
class ICartwallControl;
class IInstanceData;
class IVTModule;
class TVCLMessageQueue;

enum TVTSlot : std::uint8_t { slotA, slotB };

enum TVTRecorderAction : std::uint8_t {
    raPlayerAStart,
    raPlayerAFadeOut,
    raPlayerAStop,
    raPlayerBStart,
    raPlayerBFadeOut,
    raPlayerBStop,
    raRecordStart,
    raRecordStop,
    raRecordCancel,
};

struct TVTSlotData {
    Ref<IPlaylistItem> ClonedItem;
    Ref<IPlaylistItem> OriginalItem;
    Ref<ISourceControl> SourceControl;
    Ref<IAudioSource> Source;
    // dB; 0 = unchanged.
    float Volume = 0;
    // The points collected during a take.
    Ref<IEnvelope> VolumeEnvelope;
};

// The enabled and active states of the controls of one player row.
struct TVTPlayerRowState {
    bool VolumeEnabled = false;
    bool StartEnabled = false;
    bool StopEnabled = false;
    bool FadeOutEnabled = false;
    bool StartActive = false;
    bool StopActive = false;
};

struct TVTRecorderScreen {
    std::array<TVTPlayerRowState, 2> Players;
    bool RecordStartEnabled = false;
    bool RecordStopEnabled = false;
    bool RecordCancelEnabled = false;
    // Red while a recording with playback runs.
    bool RecordActive = false;
    bool EditEnabled = false;
    bool SaveEnabled = false;
    bool CancelEnabled = true;
};

// What a cart did during a take.
enum TVTCartEvent : std::uint8_t { vceStart, vceFadeOut, vceStop };

struct TVTRecorderTimes {
    QString PlayerA;
    QString PlayerB;
    QString Mic;
    QString Memory;
};

class TVTRecorderPresenter {
public:
    // Makes the copies and the players; a player that cannot be built leaves its slot
    // without one (the message is in Errors()).
    TVTRecorderPresenter(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItemA,
        const Ref<IPlaylistItem>& iItemB);
    ~TVTRecorderPresenter();
    TVTRecorderPresenter(const TVTRecorderPresenter&) = delete;
    TVTRecorderPresenter& operator=(const TVTRecorderPresenter&) = delete;

    // Registers iOwner as the process's one recorder; EMessage "Voice tracking is already
    // active, please close all dialogs first." when another is registered.
    static void Claim(const void* iOwner);
    // Clears the registration when iOwner holds it.
    static void Unclaim(const void* iOwner);
    static bool Claimed();
    // The EMessage of Claim when a recorder is registered.
    static void CheckFree();

    // The screen state changed (repaint the buttons).
    std::function<void()> OnChanged;
    // A remote volume moved the slider of the slot to iPosition (0 at the top = 0 dB,
    // kVolumeMax at the bottom). The window moves the slider; the move it reports back
    // through SliderMoved meanwhile is ignored.
    std::function<void(TVTSlot iSlot, int iPosition)> OnSliderPosition;
    // The commands that end the window or open the mix editor.
    std::function<void()> OnSave;
    std::function<void()> OnCancel;
    std::function<void()> OnEdit;
    // Tick time in milliseconds (tests inject one).
    std::function<std::int64_t()> Tick;

    static constexpr int kVolumeMax = 100;

    const TVTSlotData& Slot(TVTSlot iSlot) const { return fSlots[iSlot]; }
    bool HasPlayer(TVTSlot iSlot) const { return bool(fSlots[iSlot].SourceControl); }
    const QStringList& Errors() const { return fErrors; }
    double Preroll() const { return fPreroll; }
    const Ref<IVTModule>& Module() const { return fModule; }
    bool IsRecording() const { return fIsRecording; }
    // "VoiceTrack-yyyymmdd-hhnnss" of the time the recorder opened.
    const QString& DefaultTitle() const { return fDefaultTitle; }
    QString Title(TVTSlot iSlot) const;
    bool ShowTitles() const;

    void ExecuteAction(TVTRecorderAction iAction);
    // iSource "GUI" (the slider) or "REMOTE"; nothing while the window moves a slider.
    void SetVolume(TVTSlot iSlot, const QString& iSource, float iValue);
    // The slider of the slot was moved to iPosition (by hand, or by the window).
    void SliderMoved(TVTSlot iSlot, int iPosition);
    // The slider's hint: "-6.5 dB".
    QString VolumeHint(TVTSlot iSlot) const;
    // A "VT ..." command word; true when it was one this window handles.
    bool Execute(const QString& iCommand);
    // Main thread: a message of the queue (tests call it directly).
    void HandleMessage(const Ref<IBaseMessage>& iMessage);

    // Every 100 ms while recording: a point at each playing player's position with its
    // slot's volume.
    void RideEnvelope();
    TVTRecorderScreen Screen() const;
    TVTRecorderTimes Times() const;
    // The player's position, -1 without one.
    double WaveformPosition(TVTSlot iSlot) const;
    // Moves the player; nothing while recording.
    void SetWaveformPosition(TVTSlot iSlot, double iPosition);

    // A take or a recording keeps the window from closing without a question.
    bool HasTakes() const { return fHasTakes; }
    void SetHasTakes(bool iValue) { fHasTakes = iValue; }

    // Kept during a take: A's fade-out and stop, B's first start (tick times; -1 / 0 none).
    std::int64_t RecordStartTime() const { return fRecordStartTime; }
    double RecordStartPos() const { return fRecordStartPos; }
    std::int64_t FadeOutTime() const { return fFadeOutTime; }
    std::int64_t StopTime() const { return fStopTime; }
    std::int64_t PlayerBStartTime() const { return fPlayerBStartTime; }

    // The recording side (the microphone and the takes) hooks in here: called at record
    // start after the players are set, and at stop or cancel after they stopped.
    std::function<void()> OnStartRecording;
    std::function<void(bool iMakeTake)> OnStopRecording;
    // A cart of the taken-over cartwall started, faded or stopped during a take (iTick:
    // when, on the tick clock).
    std::function<void(
        TVTCartEvent iEvent, const Ref<IAudioCartwallItem>& iCart, std::int64_t iTick)>
        OnCart;
    // The cartwall taken over, or none.
    const Ref<ICartwallControl>& CartwallControl() const { return fCartwallControl; }

private:
    void SetUpPlayer(TVTSlot iSlot);
    void SetUpCartwall();
    void StartRecording();
    void StopRecording();
    void Changed();
    void Observe(const Ref<IInterface>& iObject, bool iOn);
    std::int64_t Now() const;

    Ref<IInstanceData> fInstance;
    std::unique_ptr<TVCLMessageQueue> fQueue;
    Ref<IInterface> fRemoteController;
    Ref<IVTModule> fModule;
    std::array<TVTSlotData, 2> fSlots;
    QStringList fErrors;
    double fPreroll = 10;
    double fItemAStartPos = 0;
    bool fNoFeedback = false;
    bool fIsRecording = false;
    bool fIsRecordingWithPlayback = false;
    bool fHasTakes = false;
    std::int64_t fRecordStartTime = 0;
    // Where A stood when the last recording started (-1 without player A).
    double fRecordStartPos = 0;
    std::int64_t fFadeOutTime = -1;
    std::int64_t fStopTime = -1;
    std::int64_t fPlayerBStartTime = 0;
    QString fDefaultTitle;
    Ref<ICartwallControl> fCartwallControl;
    TCartwallOnAirMode fCartwallLastOnAirMode = oamOnAir;
};
