/*
 * Turns comma separated lines of time and item ID into playlist entries. ParseLine takes one line
 * per call and passes fLastHour from line to line, which is how the start of a new hour is
 * noticed.
 */
#include "playlist/storage/MusicMasterPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include <QRegularExpression>

const TClassInfo& TMusicMasterPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMusicMasterPlaylistImporter, TLineBasedPlaylistImporter>(
            "TMusicMasterPlaylistImporter",
            Attributes(ClassIDAttribute("MusicMaster"),
                ClassDescriptionAttribute("MusicMaster Playlist File (deprecated)"),
                SupportsExtensionAttribute("txt"), SupportsHourFilterAttribute()));
    return sInfo;
}

void TMusicMasterPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    const QStringList fields = LooseFields(iLine, QLatin1Char(','));
    // Fields after the second are ignored. The format is checked before the hour, so a malformed
    // line throws even when an hour filter is set.
    if (fields.size() < 2)
        throw EInvalidLine();
    static const QRegularExpression sTime(QStringLiteral(R"(^(\d\d):\d\d)"));
    // The pattern is anchored at the start only, so "07:30:15" passes too and gives 07.
    const QRegularExpressionMatch match = sTime.match(fields[0]);
    if (!match.hasMatch())
        throw EInvalidLine();
    const std::int32_t hour = HourOfDay(match.captured(1));
    if (iHour != -1 && hour != iHour)
        return;
    Ref<IPlaylistItem> item;
    LookupItem(fields[1], lkID, item);
    AddWithHourStart(*iPlaylist, item, hour, iHour, fLastHour);
}
