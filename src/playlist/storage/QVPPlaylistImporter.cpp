/*
 * Loads a .qvp playlist by passing the importer's instance and the file name to
 * LoadNativePlaylistXML and returning its result unchanged.
 */
#include "playlist/storage/QVPPlaylistImporter.h"

#include "playlist/storage/NativePlaylistXML.h"
#include "playlist/storage/QVPPlaylistExporter.h"
#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TQVPPlaylistImporter::ClassInfo()
{
    // Built on the first call and shared by later ones. The exporter is given as a function
    // pointer, so its own description is not built here.
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVPPlaylistImporter, TBasePlaylistImporter>("TQVPPlaylistImporter",
            Attributes(ClassIDAttribute("QVP"), ClassDescriptionAttribute("Playlist"),
                SupportsExtensionAttribute("qvp"),
                HasExporterAttribute(&TQVPPlaylistExporter::ClassInfo)));
    return sInfo;
}

Ref<IPlaylist> TQVPPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>&, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    return LoadNativePlaylistXML(fInstance, iFilename);
}
