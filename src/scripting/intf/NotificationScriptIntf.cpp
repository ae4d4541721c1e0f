/*
 * Supplies the type name, prefix, identifier and caption of the script option enum, built on first
 * use.
 */
#include "scripting/intf/NotificationScriptIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TNotificationScriptOption>()
{
    static const TEnumTypeInfo kInfo {
        "TNotificationScriptOption",
        "nso",
        { "nsoAutoReload" },
        { "Automatically reload when changed on disk" },
        {},
    };
    return kInfo;
}
