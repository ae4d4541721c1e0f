/*
 * Sorts the items an import reports into two playlists, while the descendant does the actual
 * reading.
 */
#include "db/transfer/BaseDBImporter.h"

#include "playlist/intf/PlaylistListIntf.h"

const TClassInfo& TBaseDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseDBImporter, TBaseFileStorage>("TBaseDBImporter");
    return sInfo;
}

HRESULT TBaseDBImporter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBLibraryImporter>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseFileStorage::QueryInterface(iIID, oObject);
}

void TBaseDBImporter::ImportFile(const Ref<IDBAccess>& iDatabase, const QString& iFilename,
    const Ref<IPlaylist>& iPlaylistModified, const Ref<IPlaylist>& iPlaylistNew,
    const Ref<IProgressIndicator>& iProgress)
{
    // Modified comes first here, new second. Both callbacks have the same type, so swapping them
    // would compile and mix up the playlists. They capture by reference and must not be kept after
    // the call.
    ImportWithCallback(
        iDatabase, iFilename,
        [&](const Ref<IPlaylistItem>& iItem) { iPlaylistModified->Add(Ref<IInterface>(iItem)); },
        [&](const Ref<IPlaylistItem>& iItem) { iPlaylistNew->Add(Ref<IInterface>(iItem)); },
        iProgress);
}
