/*
 * Adds one file item for each tab-separated line that yields one, using the import tasks it is
 * given.
 */
#include "playlist/storage/ZaraPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/Translate.h"

const TClassInfo& TZaraPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TZaraPlaylistImporter, TLineBasedPlaylistImporter>("TZaraPlaylistImporter",
            Attributes(ClassIDAttribute("Zara"), ClassDescriptionAttribute("ZaraStudio Playlist"),
                SupportsExtensionAttribute("lst"), SupportsHourFilterAttribute()));
    return sInfo;
}

void TZaraPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t, std::int32_t, TFileImportTasks iFileImportTasks, const Ref<IProgressIndicator>&)
{
    const QStringList fields = iLine.split(QLatin1Char('\t'));
    if (fields.size() < 2)
        return;
    // Unlike a line without a tab, one with a blank second field is an error. The trimming serves
    // this test only; the name is passed on with its blanks.
    if (fields[1].trimmed().isEmpty())
        throw EInvalidLine(_("The line names no file."));
    if (Ref<IPlaylistItem> item = ItemFromFile(fields[1], iFileImportTasks))
        iPlaylist->Add(item);
}
