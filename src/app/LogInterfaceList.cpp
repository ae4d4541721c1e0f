/*
 * Supplies the run-time descriptions of the item-log output list and of the output options, each
 * kept in a function-local static that is built on the first call and shared afterwards.
 */
#include "app/LogInterfaceList.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TLogInterfaceList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLogInterfaceList, TConfigObjectList>("TLogInterfaceList",
            Attributes(PersistentXMLNodeNameAttribute("LogInterfaces"),
                SerializableListGUIDsAttribute(ILogInterfaceList::IID, ILogInterface::IID)));
    return sInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLogInterfaceOption>()
{
    static const TEnumTypeInfo kInfo {
        "TLogInterfaceOption",
        "lio",
        { "lioDisableOffAir" },
        { "Disable when off air" },
        {},
    };
    return kInfo;
}
