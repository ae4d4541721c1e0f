/*
 * Compares and empties device sets and gathers their lockers, walking the region array by region
 * number.
 */
#include "audio/intf/PlaybackDeviceSet.h"

#include "core/Exception.h"

bool PlaybackDeviceSetEquals(const TPlaybackDeviceSet& a, const TPlaybackDeviceSet& b)
{
    if (a.Device != b.Device)
        return false;
    // Slot 0 is skipped, so a difference there alone leaves two sets equal.
    for (int r = 1; r <= MAX_REGION; ++r)
        if (a.RegionDevices[r] != b.RegionDevices[r])
            return false;
    return true;
}

void PlaybackDeviceSetClear(TPlaybackDeviceSet& ioSet)
{
    ioSet.Device = nullptr;
    for (auto& d : ioSet.RegionDevices)
        d = nullptr;
}

std::array<Ref<IInterface>, MAX_REGION + 1> PlaybackDeviceSetGetLockers(
    const TPlaybackDeviceSet& iSet)
{
    std::array<Ref<IInterface>, MAX_REGION + 1> r;
    if (!iSet.Device)
        throw Exception(QStringLiteral("No playback device for region %1").arg(0));
    // The main device takes slot 0, which keeps region n's locker at index n.
    r[0] = iSet.Device->GetLocker();
    for (int region = 1; region <= MAX_REGION; ++region) {
        // The first empty region raises, so a caller never gets a partly filled array.
        if (!iSet.RegionDevices[region])
            throw Exception(QStringLiteral("No playback device for region %1").arg(region));
        r[region] = iSet.RegionDevices[region]->GetLocker();
    }
    return r;
}
