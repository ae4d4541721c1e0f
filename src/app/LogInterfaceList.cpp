#include "app/LogInterfaceList.h"

const TClassInfo& TLogInterfaceList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLogInterfaceList, TUpdateObject>("TLogInterfaceList");
    return sInfo;
}
