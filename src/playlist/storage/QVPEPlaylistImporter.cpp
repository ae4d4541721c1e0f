/*
 * Loads the playlist with the shared native XML reader, then walks its items and completes the
 * bare file names with the folder of the playlist file. It undoes what the exporter did to the
 * names, so a moved folder still finds its audio.
 */
#include "playlist/storage/QVPEPlaylistImporter.h"

#include "playlist/storage/NativePlaylistXML.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/FileRoutines.h"

namespace {

// Judges by the text alone, on every platform: "/a.mp3", "\\server\a.mp3" and "C:\a.mp3" are
// absolute, "a.mp3" is not. The size test guards the access to the second character.
bool IsAbsoluteName(const QString& iFilename)
{
    return iFilename.startsWith(QLatin1Char('/')) || iFilename.startsWith(QLatin1Char('\\'))
        || (iFilename.size() > 1 && iFilename[1] == QLatin1Char(':'));
}

} // namespace

const TClassInfo& TQVPEPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVPEPlaylistImporter, TBasePlaylistImporter>("TQVPEPlaylistImporter",
            Attributes(ClassIDAttribute("QPVEImport"), ClassDescriptionAttribute("Export Playlist"),
                SupportsExtensionAttribute("qvpe")));
    return sInfo;
}

Ref<IPlaylist> TQVPEPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>&, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    const QString folder = NativeFolderOf(iFilename);
    Ref<IPlaylist> playlist = LoadNativePlaylistXML(fInstance, iFilename);
    playlist->Traverse([&folder](const Ref<IPlaylistItem>& iItem) {
        Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
        if (!file)
            return;
        const QString name = file->GetFilename();
        // The parts are joined without a separator, so the folder must end with its own.
        if (GetFileLocationType(name) == fltLocal && !IsAbsoluteName(name))
            file->SetFilename(folder + name);
    });
    return playlist;
}
