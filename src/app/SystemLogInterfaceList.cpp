#include "app/SystemLogInterfaceList.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TSystemLogInterfaceList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSystemLogInterfaceList, TConfigObjectList>("TSystemLogInterfaceList",
            Attributes(PersistentXMLNodeNameAttribute("SystemLogInterfaces"),
                SerializableListGUIDsAttribute(
                    ISystemLogInterfaceList::IID, ISystemLogInterface::IID)));
    return sInfo;
}
