/*
 * Picks the lines of a traffic log that fit one fixed-column pattern, filters them by their own
 * start time and looks the code up as an external ID.
 */
#include "playlist/storage/TalpaOMSPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include <QRegularExpression>

const TClassInfo& TTalpaOMSPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TTalpaOMSPlaylistImporter, TLineBasedPlaylistImporter>(
            "TTalpaOMSPlaylistImporter",
            Attributes(ClassIDAttribute("TalpaOMS"), ClassDescriptionAttribute("Talpa OMS"),
                SupportsExtensionAttribute("asc"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TTalpaOMSPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t iBlock, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    static const QRegularExpression sLine(
        QStringLiteral(R"(^(.{7})\s.{60}\d\d\s(\d\d):(\d\d):(\d\d)\s\d+)"));
    const QRegularExpressionMatch match = sLine.match(iLine);
    if (!match.hasMatch())
        return;
    // The minute is passed as the block: 14:30:00 is tested as hour 14, block 30. The seconds must
    // be there but are not used.
    if (!PassesFilters(match.captured(2).toInt(), match.captured(3).toInt(), iHour, iBlock))
        return;
    Ref<IPlaylistItem> item;
    // Blanks that pad the code are cut before the lookup, so "1234   " becomes "CB 1234". A code
    // without an item is dropped silently.
    LookupItem(QStringLiteral("CB ") + match.captured(1).trimmed(), lkExternalID, item);
    if (item)
        iPlaylist->Add(item);
}
