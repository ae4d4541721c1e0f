#include "app/SystemLogInterfaceList.h"

const TClassInfo& TSystemLogInterfaceList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSystemLogInterfaceList, TUpdateObject>("TSystemLogInterfaceList");
    return sInfo;
}
