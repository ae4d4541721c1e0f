/*
 * Reads commercial spots grouped under time lines. A time line only sets the current hour and
 * block, and each spot line after it is filtered by these and added as an advertising item, so
 * lines must come in file order.
 */
#include "playlist/storage/ZillenbillerSA1PlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include "core/Translate.h"

#include <QRegularExpression>

const TClassInfo& TZillenbillerSA1PlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TZillenbillerSA1PlaylistImporter, TLineBasedPlaylistImporter>(
            "TZillenbillerSA1PlaylistImporter",
            Attributes(ClassIDAttribute("ZillenbillerSA1"),
                ClassDescriptionAttribute("Zillenbiller SA1"), SupportsExtensionAttribute("sa1"),
                SupportsHourFilterAttribute(), SupportsBlockFilterAttribute()));
    return sInfo;
}

void TZillenbillerSA1PlaylistImporter::ParseLine(const QString& iLine,
    const Ref<IPlaylist>& iPlaylist, std::int32_t iHour, std::int32_t iBlock,
    TFileImportTasks iFileImportTasks, const Ref<IProgressIndicator>&)
{
    static const QRegularExpression sBlock(QStringLiteral(R"(^(\d\d):(\d\d))"));
    const QRegularExpressionMatch block = sBlock.match(iLine);
    if (block.hasMatch()) {
        // Set before any filter is asked, so a skipped block still takes its spots with it.
        // "14:05" gives hour 14, block 5.
        fCurrentHour = block.captured(1).toInt();
        fCurrentBlock = block.captured(2).toInt();
        return;
    }
    if (!iLine.startsWith(QLatin1String("  ")))
        return;
    if (!PassesFilters(fCurrentHour, fCurrentBlock, iHour, iBlock))
        return;
    // A line of 36 characters or fewer leaves an empty name and is refused below, but only if its
    // block passes the filters.
    const QString filename = iLine.mid(36).trimmed();
    if (filename.isEmpty())
        throw EInvalidLine(_("The line names no file."));
    Ref<IFilePlaylistItem> item = AudioFileItem(filename, iFileImportTasks);
    if (!item)
        return;
    // Underscores are replaced before trimming, so those at either end vanish too: "_SPOT_ONE__"
    // becomes "SPOT ONE".
    item->SetTitle(iLine.mid(9, 25).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed());
    item->SetItemType(pitAdvertising);
    iPlaylist->Add(item);
}
