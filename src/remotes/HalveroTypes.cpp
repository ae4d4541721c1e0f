#include "remotes/ConsoleRemoteSettings.h"
#include "remotes/HalveroIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<THalveroColor>()
{
    static const TEnumTypeInfo kInfo { "THalveroColor", "hc",
        { "hcNone", "hcRed", "hcGreen", "hcYellow" }, { "off", "Red", "Green", "Yellow" }, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<THalveroBlinkSpeed>()
{
    static const TEnumTypeInfo kInfo { "THalveroBlinkSpeed", "hbs",
        { "hbsSlow", "hbsNormal", "hbsFast" }, { "Slow", "Normal", "Fast" }, {} };
    return kInfo;
}

THalveroRemoteConfigData::THalveroRemoteConfigData()
    : CartwallLEDConfig(consoleremote::InitialLEDConfig<THalveroColorConfig>())
{
}
