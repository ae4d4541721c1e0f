/*
 * Writes a playlist as JSON in two steps, first its value tree and then the file. It also answers
 * for IReadingPlaylistExporter, which marks it as an exporter that leaves the playlist unchanged.
 */
#include "playlist/storage/QVPJPlaylistExporter.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/PersistentStorageIntf.h"

const TClassInfo& TQVPJPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVPJPlaylistExporter, TBasePlaylistExporter>("TQVPJPlaylistExporter",
            Attributes(ClassIDAttribute("QVPJ"), ClassDescriptionAttribute("Playlist (JSON)"),
                SupportsExtensionAttribute("qvpj"), SupportsExtensionAttribute("json")));
    return sInfo;
}

HRESULT TQVPJPlaylistExporter::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The extra interface is tried first; any other ID goes on to the base class.
    if (QueryInterfaceOf<IReadingPlaylistExporter>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBasePlaylistExporter::QueryInterface(iIID, oObject);
}

void TQVPJPlaylistExporter::SavePlaylist(
    const Ref<IPlaylist>& iPlaylist, const QString& iFilename, const Ref<IProgressIndicator>&)
{
    iPlaylist->Save(0)->Save(iFilename);
}
