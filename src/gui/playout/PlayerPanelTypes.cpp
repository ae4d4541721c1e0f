/*
 * Supplies the names of the font categories in enumerator order, from a table built once.
 */
#include "gui/playout/PlayerPanelTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerFontCategory>()
{
    static const TEnumTypeInfo kInfo { "TPlayerFontCategory", "pfc",
        { "pfcName", "pfcTime", "pfcTitle", "pfcArtist", "pfcState" }, {}, {} };
    return kInfo;
}
