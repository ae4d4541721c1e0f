#include "scripting/ScriptRecordValues.h"

#include "audio/PlaybackDeviceSet.h"
#include "core/InstanceTypes.h"
#include "playlist/PlaylistIntf.h"

using pascalscript::TValue;
using pascalscript::TValues;

namespace {

TValue Aggregate(TValue::TKind iKind, TValues iItems)
{
    TValue v;
    v.Kind = iKind;
    v.Items = std::make_shared<TValues>(std::move(iItems));
    return v;
}

// Field i of a record or element i of an array; an empty value past the end.
const TValue& Item(const TValue& iValue, size_t i)
{
    static const TValue sEmpty;
    const TValue& v = iValue.Deref();
    return v.Items && i < v.Items->size() ? (*v.Items)[i] : sEmpty;
}

} // namespace

TItemPlaybackInfo TScriptConv<TItemPlaybackInfo>::From(const TValue& v)
{
    TItemPlaybackInfo info;
    info.IsPlaying = scriptvalues::Bool(Item(v, 0));
    info.Position = scriptvalues::Float(Item(v, 1));
    info.StartPosition = scriptvalues::Float(Item(v, 2));
    info.StartTime = scriptvalues::Float(Item(v, 3));
    return info;
}

TValue TScriptConv<TItemPlaybackInfo>::To(const TItemPlaybackInfo& v)
{
    return Aggregate(TValue::TKind::Record,
        { scriptvalues::Of(v.IsPlaying), scriptvalues::Of(v.Position),
            scriptvalues::Of(v.StartPosition), scriptvalues::Of(v.StartTime) });
}

TPlaybackDeviceSet TScriptConv<TPlaybackDeviceSet>::From(const TValue& v)
{
    TPlaybackDeviceSet set;
    set.Device = ScriptNative<IPlaybackDevice>(Item(v, 0));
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

TPlayoutConfig TScriptConv<TPlayoutConfig>::From(const TValue& v)
{
    TPlayoutConfig config;
    config.PlaybackControlCount = static_cast<std::int32_t>(scriptvalues::Int(Item(v, 0)));
    for (size_t i = 0; i < config.PlayerCount.size(); ++i)
        config.PlayerCount[i] = static_cast<std::int32_t>(scriptvalues::Int(Item(Item(v, 1), i)));
    config.CartPlayerCount = static_cast<std::int32_t>(scriptvalues::Int(Item(v, 2)));
    return config;
}

TValue TScriptConv<TPlayoutConfig>::To(const TPlayoutConfig& v)
{
    TValues players;
    for (std::int32_t count : v.PlayerCount)
        players.push_back(scriptvalues::Of(static_cast<int>(count)));
    return Aggregate(TValue::TKind::Record,
        { scriptvalues::Of(static_cast<int>(v.PlaybackControlCount)),
            Aggregate(TValue::TKind::StaticArray, std::move(players)),
            scriptvalues::Of(static_cast<int>(v.CartPlayerCount)) });
}
