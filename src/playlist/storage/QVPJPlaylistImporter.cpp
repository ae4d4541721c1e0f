/*
 * Reads a JSON file into a value tree and lets a new playlist load itself from the top object. The
 * lookup, task and progress arguments are not used, so items come as the file describes them.
 */
#include "playlist/storage/QVPJPlaylistImporter.h"

#include "playlist/storage/QVPJPlaylistExporter.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/PersistentStorageIntf.h"

const TClassInfo& TQVPJPlaylistImporter::ClassInfo()
{
    // The exporter is named by the address of its ClassInfo function, which is not called here.
    // Both classes list the same extensions; change them together.
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVPJPlaylistImporter, TBasePlaylistImporter>("TQVPJPlaylistImporter",
            Attributes(ClassIDAttribute("QVPJ"), ClassDescriptionAttribute("Playlist (JSON)"),
                SupportsExtensionAttribute("qvpj"), SupportsExtensionAttribute("json"),
                HasExporterAttribute(&TQVPJPlaylistExporter::ClassInfo)));
    return sInfo;
}

Ref<IPlaylist> TQVPJPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>&, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    Ref<IPersistentStorage> value = LoadPersistentStorageFromFile(iFilename);
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->Load(value->AsObject());
    return playlist;
}
