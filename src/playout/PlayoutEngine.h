#pragma once

// TPlayoutEngine: the root of what plays on air. It owns the playback controls (one per
// configured playlist, "PlaylistCount" of section "General", 0 to 8), the scheduled-event
// list ("events.qve" of the configuration folder, else "standard0.qve" or "standard.qve"
// of the root folder) and the list of the playing players, newest first. It observes the
// event list, every playback control and every player: "PLAYERCONTROL_START" puts the
// player at the front of the active list, "PLAYERCONTROL_STOP" takes it out, and
// "EVENTLIST_EVENT" runs the event's actions when its automation, assist and on-air
// conditions hold. The cartwall control exists when "Cartwall"/"Enabled" is on.
//
// Threads: created and released by the playout module on the main thread. Its messages
// are handled on the shared worker thread, under the engine's lock, so the active list
// changes only there; GetActivePlayers hands out a copy taken under that lock. The
// playback controls are made once at construction and never change, so their getters
// take no lock. Event actions run on threads of their own (ExecuteAsync), never on the
// worker.

#include "playout/CartwallIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"

#include "app/EventListIntf.h"

#include "core/EnumRoutines.h"
#include "core/UpdateObject.h"
#include "core/SystemLogEntry.h"

#include <functional>
#include <vector>

class IEventListItem;

// Configuration keys are the names less "eo"; the only member has no effect.
enum TEngineOption : std::uint8_t { eoDummy };
using TEngineOptions = TSet<TEngineOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TEngineOption>();

// Makes the playback control of playlist iIndex (counted from 0).
using TPlaybackControlCreator = std::function<Ref<IPlaybackControl>(
    const Ref<IInstanceData>& iInstance, std::int32_t iIndex)>;

class TPlayoutEngine : public TUpdateObject, public IPlayoutEngine {
public:
    static const TClassInfo& ClassInfo();
    static constexpr std::int32_t kMaxPlaylistCount = 8;

    // iCreator makes the playback controls; empty: the playout engine's own
    // TPlaybackControl.
    explicit TPlayoutEngine(
        const Ref<IInstanceData>& iInstance, TPlaybackControlCreator iCreator = {});

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IEventList> GetEventList() override { return fEventList; }
    void SaveEventList() override;
    std::int32_t GetPlaybackControlCount() override;
    Ref<IPlaybackControl> GetPlaybackControl(std::int32_t iIndex) override;
    Ref<ICartwallControl> GetCartwallControl() override { return fCartwallControl; }
    std::vector<Ref<IPlayerControl>> GetActivePlayers() override;

    TEngineOptions GetOptions() { return ReadField(fOptions); }

    // Whether an event bound to iPlaylist runs now: the automation or assist condition
    // (skipped with iForce or for a playlist that does not exist) and the on-air
    // condition.
    bool EventMayRun(const Ref<IEventListItem>& iEvent, bool iForce);

protected:
    ~TPlayoutEngine() override;

    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;

private:
    void LoadEventList();
    // The player a player message names: "Invalid sender" for other than playlist
    // players, ERangeError for indexes out of range.
    Ref<IPlayerControl> FindPlayer(const Ref<IBaseMessage>& iMessage);
    void RunEvent(TObjectID iEventID, bool iForce);
    void Log(TLogCategory iCategory, const QString& iText);

    TEngineOptions fOptions;
    std::vector<Ref<IPlaybackControl>> fPlaybackControls;
    // Newest first.
    std::vector<Ref<IPlayerControl>> fActivePlayers;
    Ref<IEventList> fEventList;
    // None when "Cartwall"/"Enabled" is off.
    Ref<ICartwallControl> fCartwallControl;
};
