/*
 * Gives the names and display texts of TAutoFillMethod. Both lists follow the order of the
 * enumerators, so a new value needs an entry in each.
 */
#include "playlist/intf/AutoFillMethod.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TAutoFillMethod>()
{
    static const TEnumTypeInfo kInfo {
        "TAutoFillMethod",
        "afm",
        { "afmNone", "afmSilence", "afmFillerFadeOut", "afmFillerFadeIn" },
        { "None", "Silence", "Use filler (fade out at end)",
            "Use filler (fade in and play until end)" },
        {},
    };
    return kInfo;
}
