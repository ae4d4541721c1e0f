#include "playlist/storage/BasePlaylistExporter.h"

const TClassInfo& TBasePlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBasePlaylistExporter, TBaseFileStorage>("TBasePlaylistExporter",
            Attributes(ClassTypeDescriptionAttribute("Playlist file export filter")));
    return sInfo;
}

HRESULT TBasePlaylistExporter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistExporter>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IPlaylistStorage>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseFileStorage::QueryInterface(iIID, oObject);
}
