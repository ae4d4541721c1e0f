/*
 * Turns log lines that begin with an item ID and a time into playlist entries. ParseLine handles
 * one line per call and drops other hours before any lookup; fLastHour carries the hour from call
 * to call, so lines must arrive in file order.
 */
#include "playlist/storage/MusicGenPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include <QRegularExpression>

const TClassInfo& TMusicGenPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMusicGenPlaylistImporter, TLineBasedPlaylistImporter>(
            "TMusicGenPlaylistImporter",
            Attributes(ClassIDAttribute("MusicGen"),
                ClassDescriptionAttribute("MusicGen/NexGen Log"), SupportsExtensionAttribute("log"),
                SupportsHourFilterAttribute()));
    return sInfo;
}

void TMusicGenPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    static const QRegularExpression sLine(
        QStringLiteral(R"(^(\d+)\s+(\d\d)(:|\s)\d\d(:|\s)\d\d\s*)"));
    // For "1234 07:30:00 Title" the captures are 1234 and 07; minutes and seconds must be present
    // but are not used.
    const QRegularExpressionMatch match = sLine.match(iLine);
    if (!match.hasMatch())
        throw EInvalidLine();
    const std::int32_t hour = HourOfDay(match.captured(2));
    if (iHour != -1 && hour != iHour)
        return;
    Ref<IPlaylistItem> item;
    LookupItem(match.captured(1), lkID, item);
    AddWithHourStart(*iPlaylist, item, hour, iHour, fLastHour);
}
