/*
 * A playlist with a class record of its own that also answers for IRecycleBinPlaylist; other
 * interface requests and all playlist behaviour come from TPlaylist.
 */
#include "playlist/StandInRecycleBin.h"

const TClassInfo& TStandInRecycleBin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStandInRecycleBin, TPlaylist>("TStandInRecycleBin", Attributes());
    return sInfo;
}

HRESULT TStandInRecycleBin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecycleBinPlaylist>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylist::QueryInterface(iIID, oObject);
}
