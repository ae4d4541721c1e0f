/*
 * Checks each comma separated line, filters it by its time and adds the item found for its ID. The
 * hour and minute of the last line that passed the filters are kept to see where a new block
 * begins.
 */
#include "playlist/storage/UkimediaPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include <QRegularExpression>

const TClassInfo& TUkimediaPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TUkimediaPlaylistImporter, TLineBasedPlaylistImporter>(
            "TUkimediaPlaylistImporter",
            Attributes(ClassIDAttribute("Ukimedia"),
                ClassDescriptionAttribute("uki.dispo Export File"),
                SupportsExtensionAttribute("txt"), SupportsHourFilterAttribute()));
    return sInfo;
}

void TUkimediaPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t iBlock, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    const QStringList fields = LooseFields(iLine, QLatin1Char(','));
    if (fields.size() < 6)
        throw EInvalidLine();
    static const QRegularExpression sTime(QStringLiteral(R"(^(\d\d):(\d\d)$)"));
    const QRegularExpressionMatch match = sTime.match(fields[0]);
    if (!match.hasMatch())
        throw EInvalidLine();
    const std::int32_t hour = HourOfDay(match.captured(1));
    const std::int32_t minute = match.captured(2).toInt();
    // The pattern lets any two digits through, so 60 to 99 must be refused here.
    if (minute > 59)
        throw EInvalidLine();
    if (!PassesFilters(hour, minute, iHour, iBlock))
        return;
    Ref<IPlaylistItem> item;
    LookupItem(fields[2], lkID, item);
    // Compared before the new values are stored. After a line at 09:40, lines at 10:00, 10:00 and
    // 10:20 give the first and third a hard start, if their items are found and no hour is chosen.
    if (item && iHour == -1 && (hour != fLastHour || minute != fLastBlock))
        SetHardStart(*item, hour, minute);
    fLastHour = hour;
    fLastBlock = minute;
    if (item)
        iPlaylist->Add(item);
}
