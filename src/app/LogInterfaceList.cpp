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
