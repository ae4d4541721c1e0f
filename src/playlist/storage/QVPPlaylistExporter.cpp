/*
 * Saves a playlist through the native XML writer that the .qvpe export also uses, so a change to
 * that writer affects both formats. Here the playlist goes in as it is, with its full file names
 * and database references.
 */
#include "playlist/storage/QVPPlaylistExporter.h"

#include "playlist/storage/NativePlaylistXML.h"
#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TQVPPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVPPlaylistExporter, TBasePlaylistExporter>("TQVPPlaylistExporter",
            Attributes(ClassIDAttribute("QVP"), ClassDescriptionAttribute("Playlist"),
                SupportsExtensionAttribute("qvp")));
    return sInfo;
}

HRESULT TQVPPlaylistExporter::QueryInterface(const TGUID& iIID, void** oObject)
{
    // Answering this ID is a promise that SavePlaylist does not modify the playlist.
    if (QueryInterfaceOf<IReadingPlaylistExporter>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBasePlaylistExporter::QueryInterface(iIID, oObject);
}

void TQVPPlaylistExporter::SavePlaylist(
    const Ref<IPlaylist>& iPlaylist, const QString& iFilename, const Ref<IProgressIndicator>&)
{
    SaveNativePlaylistXML(iPlaylist, iFilename);
}
