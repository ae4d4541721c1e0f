/*
 * Converts a set of playback devices to a script record and back with one layout: field 0 is the
 * main device, field 1 the array of region devices.
 */
#include "scripting/ScriptRecordValues.h"

#include "audio/intf/PlaybackDeviceSet.h"
#include "core/InstanceTypes.h"

using pascalscript::TValue;
using pascalscript::TValues;

using scriptbind::Aggregate;
using scriptbind::Item;

TPlaybackDeviceSet TScriptConv<TPlaybackDeviceSet>::From(const TValue& v)
{
    TPlaybackDeviceSet set;
    set.Device = ScriptNative<IPlaybackDevice>(Item(v, 0));
    // Region 1 is item 0 of the script array. An array that is too short gives null references for
    // the remaining regions.
    for (int region = 1; region <= MAX_REGION; ++region)
        set.RegionDevices[region]
            = ScriptNative<IPlaybackDevice>(Item(Item(v, 1), static_cast<size_t>(region - 1)));
    return set;
}

TValue TScriptConv<TPlaybackDeviceSet>::To(const TPlaybackDeviceSet& v)
{
    TValues regions;
    for (int region = 1; region <= MAX_REGION; ++region)
        regions.push_back(TScriptConv<Ref<IPlaybackDevice>>::To(v.RegionDevices[region]));
    return Aggregate(TValue::TKind::Record,
        { TScriptConv<Ref<IPlaybackDevice>>::To(v.Device),
            Aggregate(TValue::TKind::StaticArray, std::move(regions)) });
}
