#include "playlist/storage/QVPEPlaylistExporter.h"

#include "playlist/storage/NativePlaylistXML.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/Translate.h"

#include <set>

const TClassInfo& TQVPEPlaylistExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TQVPEPlaylistExporter, TBasePlaylistExporter>("TQVPEPlaylistExporter",
            Attributes(ClassIDAttribute("QVPEExport"), ClassDescriptionAttribute("Export Playlist"),
                SupportsExtensionAttribute("qvpe")));
    return sInfo;
}

void TQVPEPlaylistExporter::SavePlaylist(
    const Ref<IPlaylist>& iPlaylist, const QString& iFilename, const Ref<IProgressIndicator>&)
{
    const QString target = NativeFolderOf(iFilename);
    Ref<IPlaylist> clone = Supports<IPlaylist>(iPlaylist->CloneList());
    std::set<QString> copies;
    clone->Traverse([&](const Ref<IPlaylistItem>& iItem) {
        iItem->SetDatabase(QString());
        iItem->SetDatabaseID(QString());
        Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iItem);
        if (!file)
            return;
        const QString name = file->GetFilename();
        if (GetFileLocationType(name) != fltLocal)
            return;
        if (NativeFolderOf(name) != target)
            copies.insert(name);
        file->SetFilename(NativeBareName(name));
    });
    for (const QString& source : copies) {
        QString from = source;
        from.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString to = target + NativeBareName(source);
        try {
            CopyFileOrRaise(from, to, true);
        } catch (const Exception& e) {
            throw Exception(_("Error copying %1 to %2: %3").arg(from, to, e.Message()));
        }
    }
    SaveNativePlaylistXML(clone, iFilename);
}
