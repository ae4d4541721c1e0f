#pragma once

// TPlayerControl: one player deck (see PlayerControlIntf.h for the messages it posts).
//
// The player decides no playout policy: its public commands go to the owner through the
// three handlers below, and the owner calls the Do... operations, which do the work, each
// inside one update of the player. FadeOut is the one command that acts at once.
//
// A background opening builds the on-air source control on a thread of its own. Every
// build has its own job record and a generation number; the result comes back as
// "PLAYERCONTROL_BUILDREADY" (the generation as its value) on the player's queue, and a
// result whose generation is not the current one (the player was closed or reopened
// meanwhile) is dropped. The build threads are joined before the player goes.
//
// Subclasses name the player's routing nodes (DoGetDeviceConfigID, RegisterRoutingNodes)
// and give its playback control index; their constructor sets fPlayerType, fParentIndex
// and the fields those names are made of, then calls Initialize (which registers the
// nodes and takes the devices).
//
// Threads: any thread, under the player's lock (a playlist player shares its owner's);
// the queue runs on the shared worker thread.

#include "playout/PlayerControlIntf.h"

#include "audio/intf/LevelInfoIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/EngineStopwatch.h"
#include "core/UpdateObject.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class IPlaylistItemMetadata;
class ISourceControl;
class TPlayerControl;
class TSimpleThread;
class TSourceControlReleases;

using TPlayerControlPlayerCommandEvent
    = std::function<void(TPlayerControl* iSender, TPlayerCommand iCommand)>;
using TPlayerControlCanOpenEvent
    = std::function<void(TPlayerControl* iSender, const Ref<IPlaylistItem>& iItem, bool& oAccept)>;
using TPlayerControlOpenEvent = std::function<void(TPlayerControl* iSender,
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
    const Ref<ISourceControl>& iSourceControl, bool iAsync)>;

class TPlayerControl : public TUpdateObject,
                       public virtual ILevelInfo,
                       public virtual IPlayerControl {
public:
    // Change flags.
    static constexpr std::uint32_t PC_GENERAL = 0x01;
    static constexpr std::uint32_t PC_VOLUME = 0x02;
    static constexpr std::uint32_t PC_SETTINGS = 0x08;
    static constexpr std::uint32_t PC_LEVELSOURCE = 0x10;

    static const TClassInfo& ClassInfo();

    TPlayerControl(const Ref<IInstanceData>& iInstance, std::int32_t iIndex);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ILevelInfo: the PFL control's levels while PFL is on, else the on-air control's.
    std::vector<float> GetLevels() override;

    // IPlayerControl
    TPlayerState GetState() override;
    Ref<IPlaylistItem> GetItem() override;
    QString GetCaption() override;
    void SetCaption(const QString& iValue) override;
    std::uint32_t GetColor() override;
    void SetColor(std::uint32_t iValue) override;
    bool GetPFL() override;
    void SetPFL(bool iValue) override;
    double GetPosition() override;
    bool GetIsNext() override;
    void SetIsNext(bool iValue) override;
    bool GetAutoFadeOut() override;
    void SetAutoFadeOut(bool iValue) override;
    bool GetDisableLoop() override;
    void SetDisableLoop(bool iValue) override;
    std::int32_t GetIndex() override;
    std::int32_t GetPlaybackControlIndex() override = 0;
    QString GetCommandID() override;
    QString GetDeviceConfigID() override;
    Ref<IAudioSource> GetSource() override;
    Ref<ISourceControl> GetOnAirSourceControl() override;
    Ref<ISourceControl> GetPFLSourceControl() override;
    Ref<IAudioSource> GetPFLSource() override;
    double GetEOFWarning() override;
    void SetEOFWarning(double iValue) override;
    double GetFadeDuration() override;
    void SetFadeDuration(double iValue) override;
    double GetPreroll() override;
    void SetPreroll(double iValue) override;
    float GetVolume() override;
    void SetVolume(float iValue) override;
    TPlayerControlOptions GetOptions() override;
    void SetOptions(TPlayerControlOptions iValue) override;
    bool IsActive() override;
    bool IsAfterStartNext() override;
    bool IsAfterEOFWarning() override;
    Ref<ILevelInfo> GetLevelInfo() override;
    void Open(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<ISourceControl>& iPrebufferSourceControl) override;
    void OpenSync(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<ISourceControl>& iPrebufferSourceControl) override;
    void Close() override;
    void ReleaseItem() override;
    void Start() override;
    void Stop() override;
    void Pause() override;
    void Reset() override;
    void FadeOut() override;
    void CanOpen(const Ref<IPlaylistItem>& iItem, bool& oAccept) override;
    QString GetErrorMessage() override;
    void ExecutePlayerCommand(TPlayerCommand iCommand) override;

    // One command text addressed by command ID ("PLAYER 1-1 START", "PLAYER 1-1 VOLUME
    // 50%", "PLAYER 1-1 OPTION LoopAudio ON"); texts for other players do nothing.
    virtual void ExecuteCommand(const QString& iCommand);

    // The owner's handlers; set them before the player is used.
    void SetOnPlayerCommand(TPlayerControlPlayerCommandEvent iValue);
    void SetOnCanOpen(TPlayerControlCanOpenEvent iValue);
    void SetOnOpen(TPlayerControlOpenEvent iValue);
    // Where the source controls the player lets go of wait until the owner's lock is free
    // (null: given back at once); it outlives the player.
    void SetSourceControlReleases(TSourceControlReleases* iValue);

    // The operations the owner calls.
    void DoOpen(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        bool iAsync, const Ref<ISourceControl>& iPrebufferSourceControl);
    void DoInheritSourceControl(const Ref<ISourceControl>& iSourceControl);
    bool DoStart();
    bool DoPause();
    void DoStop();
    void DoReset();
    void DoFadeOut();
    void DoSetPFL(bool iValue);
    void DoClose();
    // How long the player has been building its source control in the background (0 when
    // it is not loading), in milliseconds.
    std::int64_t LoadingMs() const;
    // The owner starts the player once its background build has loaded it; a close or a
    // new open forgets it. TakeStartWhenLoaded: whether it was asked, and forgets it.
    void SetStartWhenLoaded() { fStartWhenLoaded = true; }
    bool TakeStartWhenLoaded() { return std::exchange(fStartWhenLoaded, false); }
    // The owner turns the PFL on once the background build has loaded the player; the
    // build makes the pre-listen source too when SetBuildPFL was on as it began. A close or
    // a new open forgets it. TakePFLWhenLoaded: whether it was asked, and forgets it.
    void SetBuildPFL(bool iValue) { fBuildPFL = iValue; }
    bool TakePFLWhenLoaded() { return std::exchange(fPFLWhenLoaded, false); }
    // Whether the player can take the source control over as it stands (its source moves
    // to the player's devices), without building anything.
    bool CanTakeOver(const Ref<ISourceControl>& iSourceControl);
    // The on-air source control of a player that holds one stopped, paused or at its end,
    // let go by the player without releasing it (for another player to take over), or none.
    Ref<ISourceControl> DoTakeOnAirSourceControl();
    // Builds an on-air source control for the item on the player's devices, on the
    // calling thread and without the lock (the devices are read under it). For an open
    // that must not hold the lock while the item's source opens.
    Ref<ISourceControl> BuildOnAirSourceControl(const Ref<IPlaylistItem>& iItem);
    // The item with the source control BuildOnAirSourceControl made for it, or, where it
    // could not be built (no control), in error with iError.
    void DoOpenBuilt(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<ISourceControl>& iSourceControl, const QString& iError);

    // The options the OPTION command may change.
    TPlayerControlOptions GetRuntimeOptions();
    TPlayerType GetPlayerType() const { return fPlayerType; }

protected:
    ~TPlayerControl() override;

    // Registers the routing nodes, observes the remote controller and the routing and
    // takes the devices; the subclass's constructor calls it once its names are set.
    void Initialize();

    virtual void SetState(TPlayerState iValue);
    // The player's routing node ID; the PFL node is this ID followed by "_PFL".
    virtual QString DoGetDeviceConfigID() = 0;
    virtual void RegisterRoutingNodes() = 0;
    // The source controls the player builds; a background build calls the first on its
    // own thread.
    virtual Ref<ISourceControl> CreateOnAirSourceControl(
        const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices);
    virtual Ref<ISourceControl> CreatePFLSourceControl(
        const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices);

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void NotifyChange() override;
    void DoEndUpdate() override;
    void BeforeDestruction() override;

    TPlayerType fPlayerType = ptOrdinaryPlayer;
    std::int32_t fParentIndex = 0;
    std::int32_t fIndex = 0;
    QString fCommandID;
    QString fCaption;
    std::uint32_t fColor = 0x0000FF;
    TPlayerState fState = psEmpty;
    double fFadeDuration = 0;
    double fPreroll = 0;
    TPlaybackDeviceSet fOnAirDevices;
    std::array<Ref<IInterface>, MAX_REGION + 1> fOnAirDeviceLockers;
    TPlaybackDeviceSet fPFLDevices;
    std::array<Ref<IInterface>, MAX_REGION + 1> fPFLDeviceLockers;
    Ref<ISourceControl> fOnAirSourceControl;
    Ref<ISourceControl> fPFLSourceControl;
    Ref<IPlaylistItem> fItem;
    Ref<IPlaylistItemMetadata> fMetadata;
    double fEOFWarning = 10;
    bool fIsNext = false;
    float fVolume = 0;
    bool fPFL = false;
    TPlayerControlOptions fOptions = DefaultPlayerControlOptions;
    TPlayerControlOptions fRuntimeOptions;
    QString fErrorMessage;
    TPlayerControlPlayerCommandEvent fOnPlayerCommand;
    TPlayerControlCanOpenEvent fOnCanOpen;
    TPlayerControlOpenEvent fOnOpen;
    TSourceControlReleases* fSourceControlReleases = nullptr;
    bool fAutoFadeOut = false;
    bool fWasManualFade = false;
    bool fDisableLoop = false;

private:
    // One background build: what it builds and what came of it. The build thread writes
    // the result before it posts the ready message; the player reads it after.
    struct TBuildJob {
        std::uint32_t Generation = 0;
        Ref<IInstanceData> Instance;
        Ref<IPlaylistItem> Item;
        Ref<IPlaylistItemMetadata> Metadata;
        TPlaybackDeviceSet Devices;
        Ref<ISourceControl> SourceControl;
        // The pre-listen source built after the on-air one, on PFLDevices, when asked.
        bool WithPFL = false;
        TPlaybackDeviceSet PFLDevices;
        Ref<ISourceControl> PFLSourceControl;
        QString PFLError;
        bool Success = false;
        QString Error;
    };

    void UpdateDevices();
    void ApplySettings();
    void ApplyOnAirSettings(const Ref<ISourceControl>& iControl);
    void ApplyPFLSettings(const Ref<ISourceControl>& iControl);
    // The first step of an open: whether the player takes one, and if so the item held.
    bool BeginOpen(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata);
    void DoOpenAsync();
    void FinishBuild(std::uint32_t iGeneration);
    void JoinBuildThreads(bool iFinishedOnly);
    void ObserveSourceControl(const Ref<ISourceControl>& iControl);
    void ReleaseSourceControl(Ref<ISourceControl>& ioControl);
    void ReleaseBuild();
    void PostPlayerMessage(const QString& iType, QVariantList iData = {});
    QVariantList PlayerData();
    bool IsFrom(const Ref<IBaseMessage>& iMessage, const Ref<ISourceControl>& iControl);

    std::uint32_t fBuildGeneration = 0;
    TEngineStopwatch fBuildStarted;
    std::shared_ptr<TBuildJob> fBuildJob;
    struct TBuildThread {
        std::unique_ptr<TSimpleThread> Thread;
        std::shared_ptr<std::atomic<bool>> Done;
    };
    // Posted to the observers when the outermost update ends, after the change messages.
    struct TPendingMessage {
        QString Type;
        QVariantList Data;
    };

    std::mutex fBuildThreadsLock;
    std::vector<TBuildThread> fBuildThreads;
    QList<TPendingMessage> fPendingMessages;
    bool fObserving = false;
    bool fStartWhenLoaded = false;
    bool fBuildPFL = false;
    bool fPFLWhenLoaded = false;
};
