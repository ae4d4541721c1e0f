/*
 * Turns each line of a scheduler file into one playlist item, found by its database ID. The base
 * class supplies the lines and the item lookup; the hour of the last item is carried from line to
 * line in fLastHour, so lines must come in file order.
 */
#include "playlist/storage/PowergoldPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include <QRegularExpression>

const TClassInfo& TPowergoldPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPowergoldPlaylistImporter, TLineBasedPlaylistImporter>(
            "TPowergoldPlaylistImporter",
            Attributes(ClassIDAttribute("Powergold"),
                ClassDescriptionAttribute("Powergold Automation File"),
                SupportsExtensionAttribute("ptm"), SupportsHourFilterAttribute()));
    return sInfo;
}

// For "14:03:20  51234" the captures are "14" and "51234": iHour 14 or -1 takes the item, while
// iHour 15 skips the line before any lookup.
void TPowergoldPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    static const QRegularExpression sLine(QStringLiteral(R"((\d\d):\d\d:\d\d\s+(\d+))"));
    const QRegularExpressionMatch match = sLine.match(iLine);
    if (!match.hasMatch())
        throw EInvalidLine();
    const std::int32_t hour = HourOfDay(match.captured(1));
    if (iHour != -1 && hour != iHour)
        return;
    Ref<IPlaylistItem> item;
    LookupItem(match.captured(2), lkID, item);
    AddWithHourStart(*iPlaylist, item, hour, iHour, fLastHour);
}
