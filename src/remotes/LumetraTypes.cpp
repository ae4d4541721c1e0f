/*
 * Supplies the names and captions of the Lumetra enumerations and the starting LED settings. Each
 * EnumTypeInfo specialisation builds its table once, on first use, and hands out the same object
 * afterwards. The lists go by position, so a caption belongs to the name at the same index, and a
 * new entry must go into both lists at the same place. Numbered makes the runs of names that
 * differ only by a number.
 */
#include "remotes/ConsoleRemoteSettings.h"
#include "remotes/LumetraIntf.h"

namespace {

// Both ends are included, and the suffix follows the number: "lusButton%1" from 1 to 8 with "A"
// gives lusButton1A to lusButton8A. A first number above the last gives an empty list.
QStringList Numbered(const char* iPattern, int iFirst, int iLast, const char* iSuffix = "")
{
    QStringList result;
    for (int n = iFirst; n <= iLast; ++n)
        result.append(QString::fromLatin1(iPattern).arg(n) + QLatin1String(iSuffix));
    return result;
}

} // namespace

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraColor>()
{
    // The name lucNone has the caption "off", so a caption cannot be turned into a name by adding
    // the prefix.
    static const TEnumTypeInfo kInfo { "TLumetraColor", "luc", { "lucNone", "lucRed", "lucGreen" },
        { "off", "Red", "Green" }, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraBlinkSpeed>()
{
    static const TEnumTypeInfo kInfo { "TLumetraBlinkSpeed", "lubs",
        { "lubsSlow", "lubsNormal", "lubsFast" }, { "Slow", "Normal", "Fast" }, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraSwitch>()
{
    // The lambda lets both lists be joined from parts before the table becomes const. Indexes 0 to
    // 7 are the A buttons, 8 to 15 the B buttons and 16 to 18 the three others, so index 10 is
    // lusButton3B with the caption "Button 3B".
    static const TEnumTypeInfo kInfo = [] {
        TEnumTypeInfo info { "TLumetraSwitch", "lus", {}, {}, {} };
        info.Names = Numbered("lusButton%1", 1, 8, "A") + Numbered("lusButton%1", 1, 8, "B")
            + QStringList { "lusNonStop", "lusMicOn", "lusSilenceDetection" };
        info.Captions = Numbered("Button %1", 1, 8, "A") + Numbered("Button %1", 1, 8, "B")
            + QStringList { "Non-Stop", "Mic On", "Silence Detection" };
        return info;
    }();
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraModuleType>()
{
    // Positions count from 0 but modules from 1: lumModule1 is at index 0 and lumModuleAll at
    // index 8.
    static const TEnumTypeInfo kInfo { "TLumetraModuleType", "lum",
        Numbered("lumModule%1", 1, 8) + QStringList { "lumModuleAll" }, {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraCueType>()
{
    // The eight modules come first, so luctAux is at index 8 and luctAll at 11.
    static const TEnumTypeInfo kInfo { "TLumetraCueType", "luct",
        Numbered("luctModule%1", 1, 8)
            + QStringList { "luctAux", "luctNonStop", "luctAir", "luctAll" },
        {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraAction>()
{
    static const TEnumTypeInfo kInfo { "TLumetraAction", "lua",
        { "luaDeactivate", "luaActivate", "luaToggle" }, {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraPlayerOption>()
{
    static const TEnumTypeInfo kInfo { "TLumetraPlayerOption", "cpo",
        { "cpoPFL", "cpoUsePause", "cpoTrackState", "cpoDisableDuringVT", "cpoDisableLine" },
        { "Automatic PFL switch", "Use PAUSE/STOP", "Send track state",
            "Disable remote control during voice tracking",
            "Disable remote control when channel is set to Line" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraCartwallButtons>()
{
    static const TEnumTypeInfo kInfo { "TLumetraCartwallButtons", "ccb",
        { "ccbAButtons", "ccbBButtons", "ccbAandBButtonsVertical", "ccbAandBButtonsHorizontal" },
        { "\"A\" Buttons", "\"B\" Buttons", "\"A\" and \"B\" Buttons (top to bottom)",
            "\"A\" and \"B\" Buttons (left to right)" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLumetraModuleCommand>()
{
    static const TEnumTypeInfo kInfo { "TLumetraModuleCommand", "lmc",
        { "lmcCue", "lmcOn", "lmcFader", "lmcStart", "lmcVT" },
        { "Cue", "On", "Fader", "Start", "VT" }, {} };
    return kInfo;
}

TLumetraLEDConfigArray InitialLumetraLEDConfig()
{
    // The shared template fills the array; only the colour type is chosen here.
    return consoleremote::InitialLEDConfig<TLumetraColorConfig>();
}

TLumetraRemoteConfigData::TLumetraRemoteConfigData()
    : CartwallLEDConfig(InitialLumetraLEDConfig())
{
}
