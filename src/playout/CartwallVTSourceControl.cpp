/*
 * Sets up the source control for carts on voice-tracking devices; the playing itself is left to
 * TBaseSourceControl, and only the purpose apVT and the set of automatic actions are chosen here.
 */
#include "playout/CartwallVTSourceControl.h"

#include "playlist/intf/PlaylistListIntf.h"

const TClassInfo& TCartwallVTSourceControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCartwallVTSourceControl, TBaseSourceControl>(
        "TCartwallVTSourceControl", Attributes());
    return sInfo;
}

TCartwallVTSourceControl::TCartwallVTSourceControl(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
    : TBaseSourceControl(iInstance, iItem, iDevices, apVT)
{
}

Ref<ISourceControl> TCartwallVTSourceControl::CreateMulti(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions,
    const Ref<IPlaybackDevice>& iDevice)
{
    // Passes the same purpose as the single-item constructor, so both ways of building give an
    // apVT control.
    return MakeMulti<TCartwallVTSourceControl>(iInstance, iItem, iItems, iRegions, iDevice, apVT);
}

void TCartwallVTSourceControl::InitOptions()
{
    // Replaces the whole option set, so an option not listed here is off after this call.
    SetOptions({ scoAutoFadeOut, scoAutoCueOut, scoAutoRewind });
}
