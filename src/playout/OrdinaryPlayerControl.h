#pragma once

// TOrdinaryPlayerControl: the player of a playlist. Player n (from 0) of playback control p
// (from 0) reads its settings from section "Player<p>_<n>" of the main configuration,
// names its routing nodes "Player<p>_<n>" and "Player<p>_<n>_PFL" and answers command
// texts beginning with "PLAYER <p+1>-<n+1> ". It shares its playback control's lock, so
// player and playlist change as one unit, and keeps the item types the owner's auto-load
// may put into it. Its routing nodes go when the player goes.

#include "playout/PlayerControl.h"

class IPlaybackAudioRouting;

class TOrdinaryPlayerControl : public TPlayerControl, public virtual IPlaylistPlayerControl {
public:
    static const TClassInfo& ClassInfo();

    TOrdinaryPlayerControl(const Ref<IInstanceData>& iInstance, std::int32_t iPlaybackControlIndex,
        std::int32_t iIndex, const Ref<IMutex>& iMutex);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetPlaybackControlIndex() override;

    // IPlaylistPlayerControl
    TPlaylistItemTypes GetAutoLoadItemTypes() override;
    void SetAutoLoadItemTypes(TPlaylistItemTypes iValue) override;

    // The configuration section and routing node ID of player iIndex of playback control
    // iPlaybackControlIndex.
    static QString DeviceConfigID(std::int32_t iPlaybackControlIndex, std::int32_t iIndex);
    // Adds that player's playback node (default "Default") and its PFL node (default the
    // player's own) to iRouting; the configuration program registers them the same way.
    static void AddRoutingNodes(
        IPlaybackAudioRouting& iRouting, std::int32_t iPlaybackControlIndex, std::int32_t iIndex);

protected:
    QString DoGetDeviceConfigID() override;
    void RegisterRoutingNodes() override;

private:
    void ReadConfiguration();

    TPlaylistItemTypes fAutoLoadItemTypes;
    std::int32_t fPlaybackControlIndex = 0;
};
