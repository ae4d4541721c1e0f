/*
 * Extends the audio routing with a companion node per effective region, so that one node ID leads
 * to a main device and to a device for each region. AddNode registers the companions under the IDs
 * that RegionNodeID builds, and GetPlaybackDevices finds them by building the same IDs again. Both
 * count regions by the names stored in the constructor.
 */
#include "audio/PlaybackAudioRouting.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

const TClassInfo& TPlaybackAudioRouting::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TPlaybackAudioRouting, TAudioRouting>(
        "TPlaybackAudioRouting", Attributes());
    return sInfo;
}

TPlaybackAudioRouting::TPlaybackAudioRouting(const Ref<IInstanceData>& iInstance)
    : TAudioRouting(iInstance, iInstance ? iInstance->GetPlaybackDevices() : nullptr)
{
    if (Ref<IStrings> names = iInstance->GetEffectiveRegionNames(false))
        fRegionNames = names->ToStringArray();
}

HRESULT TPlaybackAudioRouting::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaybackAudioRouting>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TAudioRouting::QueryInterface(iIID, oObject);
}

QString TPlaybackAudioRouting::RegionNodeID(const QString& iNodeID, std::int32_t iRegion)
{
    return QStringLiteral("%1_Region%2").arg(iNodeID).arg(iRegion);
}

void TPlaybackAudioRouting::AddNode(const QString& iNodeID, const QString& iDefaultNodeID,
    const QString& iDefaultDeviceID, const QString& iReadablePath, std::int32_t iPriority,
    TPlaybackRoutingNodeClass iClass, const QStringList& iBlockClasses)
{
    TUpdateScope update(this);
    AddNode(iNodeID, iDefaultNodeID, iDefaultDeviceID, iReadablePath, iPriority, iBlockClasses);
    if (iClass != ncOther) {
        const QString pathFormat = QStringLiteral("%1\\") + _("Regions") + QStringLiteral("\\%2");
        // For node "Deck" with default "Main", region 2 adds "Deck_Region2" falling back to
        // "Main_Region2". Class ncPFL falls back to "DefaultPFL_Region2" instead, and a node
        // without a default falls back to "Deck" itself.
        for (std::int32_t n = 1; n <= static_cast<std::int32_t>(fRegionNames.size()); ++n) {
            QString defaultNode;
            if (iClass == ncPFL)
                defaultNode = RegionNodeID(QStringLiteral("DefaultPFL"), n);
            else if (!iDefaultNodeID.isEmpty())
                defaultNode = RegionNodeID(iDefaultNodeID, n);
            else
                defaultNode = iNodeID;
            // Regions count from 1 and the names from 0. The two-argument arg fills both places in
            // one pass, so a "%2" inside the readable path is not replaced.
            AddNode(RegionNodeID(iNodeID, n), defaultNode, iDefaultDeviceID,
                pathFormat.arg(iReadablePath, fRegionNames[n - 1]), iPriority, {});
        }
    }
    update.End();
}

Ref<IPlaybackDevice> TPlaybackAudioRouting::GetPlaybackDevice(const QString& iNodeID)
{
    const TAudioRoutingResolveResult result = Resolve(iNodeID);
    return Supports<IPlaybackDevice>(DeviceList()->FindByID(result.DeviceLookupResult.Device));
}

TPlaybackDeviceSet TPlaybackAudioRouting::GetPlaybackDevices(const QString& iNodeID)
{
    // One read scope spans the lookups, so the whole set comes from the same state of the routing.
    TReadScope read(this);
    TPlaybackDeviceSet set;
    set.Device = GetPlaybackDevice(iNodeID);
    const std::int32_t regions = static_cast<std::int32_t>(fRegionNames.size());
    // With two region names, slots 1 and 2 are resolved and the rest up to MAX_REGION repeat the
    // main device.
    for (std::int32_t n = 1; n <= MAX_REGION; ++n)
        set.RegionDevices[n]
            = n <= regions ? GetPlaybackDevice(RegionNodeID(iNodeID, n)) : set.Device;
    return set;
}
