/*
 * Turns a log line into at most one playlist item: a pattern picks the start hour, the minute and
 * the ID, the hour and block filters decide, and the subclass makes the item in ResolveLineItem. A
 * line that gives no ID or no item is dropped without an error.
 */
#include "playlist/storage/BaseTLFPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include "core/Translate.h"

#include <QRegularExpression>

const TClassInfo& TBaseTLFPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseTLFPlaylistImporter, TLineBasedPlaylistImporter>(
            "TBaseTLFPlaylistImporter",
            Attributes(SupportsExtensionAttribute("tlf"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TBaseTLFPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t iBlock, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    if (iLine.startsWith(QLatin1String("Starttime")))
        return;
    // The greedy ".*" spans any number of free columns, tabs included, so the ID is the one after
    // the last pair of one-character columns.
    static const QRegularExpression sLine(
        QStringLiteral(R"(^(\d\d):(\d\d):\d\d\t\d\d:\d\d\t.*\t\S\t\S\t(\S+))"));
    const std::optional<QString> id = FilteredLineID(sLine, iLine, iHour, iBlock);
    if (!id)
        return;
    Ref<IPlaylistItem> item;
    ResolveLineItem(id->trimmed(), item);
    if (item)
        iPlaylist->Add(item);
}
