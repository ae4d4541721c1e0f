/*
 * Hands the item and the device set on to the base source control with the fixed purpose apVT; the
 * class information is built on first use.
 */
#include "gui/editors/VTPlayerSourceControl.h"

#include "audio/intf/PlaybackDeviceSet.h"
#include "playlist/intf/PlaylistItemIntf.h"

const TClassInfo& TVTPlayerSourceControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TVTPlayerSourceControl, TBaseSourceControl>(
        "TVTPlayerSourceControl", Attributes());
    return sInfo;
}

TVTPlayerSourceControl::TVTPlayerSourceControl(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
    : TBaseSourceControl(iInstance, iItem, iDevices, apVT)
{
}
