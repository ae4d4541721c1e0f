/*
 * Offers IFilePlaylistItemClass ahead of the inherited factory interfaces and forwards extension
 * queries to TFilePlaylistItem's static answer, which accepts every extension.
 */
#include "playlist/FilePlaylistItemClassAdapter.h"

#include "playlist/FilePlaylistItem.h"

HRESULT TFilePlaylistItemClassAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFilePlaylistItemClass>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TFactoryClassAdapter::QueryInterface(iIID, oObject);
}

bool TFilePlaylistItemClassAdapter::SupportsExtension(const QString& iExtension)
{
    return TFilePlaylistItem::SupportsExtension(iExtension);
}
