/*
 * Turns each matching log line into one playlist item, looked up by its external ID, once its hour
 * and minute pass the filters.
 */
#include "playlist/storage/AASPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include <QRegularExpression>

const TClassInfo& TAASPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAASPlaylistImporter, TLineBasedPlaylistImporter>("TAASPlaylistImporter",
            Attributes(ClassIDAttribute("AAS"), ClassDescriptionAttribute("AAS (NL)"),
                SupportsExtensionAttribute("asc"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TAASPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t iBlock, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    // The fixed columns put the hour at characters 45 and 46 (10 + 1 + 30 + 2 + 1 come before it).
    // The pattern has no end anchor, so text after the time is ignored.
    static const QRegularExpression sLine(
        QStringLiteral(R"(^(.{10})\s.{30}\d\d\s(\d\d):(\d\d):(\d\d))"));
    const QRegularExpressionMatch match = sLine.match(iLine);
    if (!match.hasMatch())
        return;
    if (!PassesFilters(match.captured(2).toInt(), match.captured(3).toInt(), iHour, iBlock))
        return;
    Ref<IPlaylistItem> item;
    // The ID column is padded to ten characters, hence the trimming. A line whose ID yields no
    // item adds nothing.
    LookupItem(match.captured(1).trimmed(), lkExternalID, item);
    if (item)
        iPlaylist->Add(item);
}
