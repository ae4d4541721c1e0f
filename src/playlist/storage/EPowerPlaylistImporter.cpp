/*
 * Takes the start time and an eight-character ID from each log line of fixed layout and adds the
 * item that the external ID lookup finds. Lines of another form, outside the filters or without an
 * item are passed over silently.
 */
#include "playlist/storage/EPowerPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"
#include "playlist/storage/SchedulerLogRoutines.h"

#include <QRegularExpression>

const TClassInfo& TEPowerPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEPowerPlaylistImporter, TLineBasedPlaylistImporter>(
            "TEPowerPlaylistImporter",
            Attributes(ClassIDAttribute("EPower"),
                ClassDescriptionAttribute("E-power Universeel (NL)"),
                SupportsExtensionAttribute("asc"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TEPowerPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t iBlock, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    // The ID field is eight characters of any kind, blanks included, so a line that ends earlier
    // does not match; "ABC" padded with five blanks is trimmed to "ABC" below.
    static const QRegularExpression sLine(
        QStringLiteral(R"(^\d\d/\d\d/\d\d (\d\d):(\d\d):\d\d (.{8}))"));
    const QRegularExpressionMatch match = sLine.match(iLine);
    if (!match.hasMatch())
        return;
    if (!PassesFilters(match.captured(1).toInt(), match.captured(2).toInt(), iHour, iBlock))
        return;
    Ref<IPlaylistItem> item;
    LookupItem(match.captured(3).trimmed(), lkExternalID, item);
    if (item)
        iPlaylist->Add(item);
}
