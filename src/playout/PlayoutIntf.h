#pragma once

// The playout engine as the application core sees it: the playback controls (playlists on
// air with their players) and the feature module that creates the engine when playout
// starts. The playout unit adds the rest of these interfaces' operations.
//
// The playback controls observe the remote controller and act on the player, automation,
// PFL, extra-PFL and playlist commands of the command vocabulary when they arrive as
// "EXECUTE" messages.

#include "core/Interface.h"

#include <cstdint>

class IPlaylist;

class IPlaybackControl : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{7CDD7498-AC67-4F3A-8C93-4171984025E8}");

    // True when any of its players is active.
    virtual bool IsPlaying() = 0;
    // Under the control's lock, the index at which the next item to play stands; -1 when the
    // player marked as next holds an item that is no longer in the list.
    virtual std::int32_t GetNextIndex() = 0;
    virtual void SetAutomation(bool iValue) = 0;
    virtual void AutomationPlay() = 0;
    // Fades the playing item out and starts the next one.
    virtual void AutomationNext() = 0;
    virtual void AutomationStop() = 0;
    // A new playlist of the items to play next (the same item objects), each place with the
    // expected start time of the place it came from.
    virtual Ref<IPlaylist> GetNextItems() = 0;
};

class IPlayoutEngine : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{4BEBED80-93F5-49B0-AB69-148ED241607F}");

    // The number of playback controls.
    virtual std::int32_t GetPlaybackControlCount() = 0;
    // The control at iIndex; an index outside 0 .. count - 1 raises ERangeError.
    virtual Ref<IPlaybackControl> GetPlaybackControl(std::int32_t iIndex) = 0;
    // Writes the event list to events.qve in the configuration folder; errors go to the
    // system log.
    virtual void SaveEventList() = 0;
};

class IPlayoutModule : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{56884D77-D7D0-4442-B1D1-0573FE2867CD}");

    // Creates the engine, then switches active the item logger's outputs, the remote
    // controller and (connecting synchronously) the databases.
    virtual void InitializePlayout() = 0;
    // Switches the item logger's outputs, the remote controller and the databases inactive,
    // then releases the engine.
    virtual void FinalizePlayout() = 0;
    // The engine while playout is initialised; none before and after.
    virtual Ref<IPlayoutEngine> GetEngine() = 0;
};
