#pragma once

// TBaseRemote: the base of every remote control (a console, a MIDI device, hot keys, a
// serial port, an I/O board). A remote is a configuration object of the remote controller
// (app/RemoteController.h): the controller switches it on (DoActivate opens the device)
// and off (DoDeactivate releases only what is held, so it also follows a start that
// failed half way), and runs every text the remote hands to PostCommand.
//
// Every remote keeps a snapshot of the playout state for its lamps: on air, PFL, external
// PFL (the instance's notifications), and for classes with ObservePlayoutAttribute(true)
// also automation of the first playlist, voice tracking, the players and the cartwall (the
// engine's broadcasts). The snapshot is read at creation and follows the messages only
// while the remote is enabled and active; a hook per kind of change lets a remote light
// its lamps. Player messages count only for ordinary players (type 0) whose playlist and
// player numbers lie within the playout configuration taken at creation.
//
// Every command a remote posts is written to the system log with the remote's caption.
//
// Threads: the hooks run on the remote's message queue (the shared worker unless a class
// asks for another), under the remote's lock; PostCommand from any thread.

#include "remotes/RemotesIntf.h"

#include "app/RemoteControllerIntf.h"
#include "core/ConfigObject.h"
#include "core/InstanceTypes.h"
#include "core/SystemLogEntry.h"
#include "playout/CartwallTypes.h"
#include "playout/PlayerControlIntf.h"

#include <array>

class IPlaylistItem;

// Whether the remotes of the class follow the playout engine's broadcasts.
class ObservePlayoutAttribute : public TSingleAttribute<bool> {
public:
    using TSingleAttribute::TSingleAttribute;
};

class TBaseRemote : public TConfigObject, public virtual IRemote {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Whether the class (or its nearest ancestor that says) observes playout.
    static bool ObservesPlayout(const TClassInfo& iClass);

    // Hands the text to the remote controller; an empty text posts nothing.
    void PostCommand(const QString& iCommand);

    // The snapshot, under the read lock.
    bool GetGlobalState(TRemoteGlobalState iState);
    TCartwallOnAirMode GetLastCartwallOnAirMode();

protected:
    ~TBaseRemote() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

    // The hooks; an override calls the inherited one first.
    virtual void DoGlobalStateChange(TRemoteGlobalState iState, bool iValue);
    // iCurrentState: the player's state when the message is handled (its new state when
    // the engine is gone).
    virtual void DoPlayerStateChange(std::int32_t iPlaylist, std::int32_t iPlayer,
        TPlayerState iOldState, TPlayerState iNewState, TPlayerState iCurrentState,
        const Ref<IPlaylistItem>& iItem, bool iAfterEOFWarning);
    virtual void DoPlayerPFLChange(std::int32_t iPlaylist, std::int32_t iPlayer, bool iPFL);
    virtual void DoPlayerEOFWarning(std::int32_t iPlaylist, std::int32_t iPlayer);
    virtual void DoCartwallOnAirModeChange(TCartwallOnAirMode iOld, TCartwallOnAirMode iNew);
    // iPlayer: the 1-based button position on the cartwall page.
    virtual void DoCartwallPlayerStateChange(
        std::int32_t iPlayer, TPlayerState iOldState, TPlayerState iNewState);

    // Runs the text at once on the caller's thread through the remote controller (logged
    // as PostCommand does); an empty text runs nothing.
    void ExecuteCommand(const QString& iCommand);
    // Writes a line about this remote to the system log.
    void Log(TLogCategory iCategory, const QString& iMessage);
    // As PostCommand and Log, under a caption the caller read before: for threads that may
    // not wait for the remote's lock (a device thread that switching off waits for).
    void PostCommandAs(const QString& iCaption, const QString& iCommand);
    void LogAs(const QString& iCaption, TLogCategory iCategory, const QString& iMessage);

    TPlayoutConfig fPlayoutConfig;
    std::array<bool, RemoteGlobalStateCount> fGlobalStates {};
    TCartwallOnAirMode fLastCartwallOnAirMode = oamOnAir;

private:
    // The player message's type, playlist and player, when they are an ordinary player
    // of the configuration.
    bool ReadPlayer(
        const Ref<IBaseMessage>& iMessage, std::int32_t& oPlaylist, std::int32_t& oPlayer) const;
    TPlayerState CurrentState(std::int32_t iPlaylist, std::int32_t iPlayer, TPlayerState iNew);
    void TakeSnapshot();
};
