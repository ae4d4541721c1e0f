/*
 * Matches each log line against one pattern, checks the time, applies the filters and then builds
 * a file item. The order decides what is reported: an impossible time throws even for a line
 * outside the wanted hour, whereas a bad length throws only once an item without a duration needs
 * it.
 */
#include "playlist/storage/DynaMixPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/Translate.h"

#include <QRegularExpression>

const TClassInfo& TDynaMixPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDynaMixPlaylistImporter, TLineBasedPlaylistImporter>(
            "TDynaMixPlaylistImporter",
            Attributes(ClassIDAttribute("DynaMix"), ClassDescriptionAttribute("DynaMix"),
                SupportsExtensionAttribute("log"), SupportsHourFilterAttribute(),
                SupportsBlockFilterAttribute()));
    return sInfo;
}

void TDynaMixPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t iBlock, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>&)
{
    // Captures 1 to 3 are the start time, 4 the file name, 5 and 6 the length, 7 the title.
    static const QRegularExpression sLine(
        QStringLiteral(R"(^\s*(\d+):(\d\d):(\d\d)\t(.+)\t\s?(\d+):(\d\d)\t(.*))"));
    const QRegularExpressionMatch match = sLine.match(iLine);
    if (!match.hasMatch())
        return;
    const std::int32_t hour = match.captured(1).toInt();
    const std::int32_t minute = match.captured(2).toInt();
    const std::int32_t second = match.captured(3).toInt();
    if (hour > 23 || minute > 59 || second > 59)
        throw Exception(_("'%1' is not a valid time.")
                            .arg(match.captured(1) + QLatin1Char(':') + match.captured(2)
                                + QLatin1Char(':') + match.captured(3)));
    if (iHour != -1 && hour != iHour)
        return;
    // Block 1530 is minute 15, second 30 of the hour; block 5 is minute 0, second 5.
    if (iBlock != -1 && (minute != iBlock / 100 || second != iBlock % 100))
        return;
    Ref<IFilePlaylistItem> item = AudioFileItem(match.captured(4), iFileImportTasks);
    if (!item)
        return;
    item->SetTitle(match.captured(7));
    if (item->GetDuration() == 0) {
        const std::int32_t lengthMinutes = match.captured(5).toInt();
        const std::int32_t lengthSeconds = match.captured(6).toInt();
        // Minutes are limited as well as seconds, so the longest length is "59:59", or 3599
        // seconds; "3:25" gives 205.
        if (lengthMinutes > 59 || lengthSeconds > 59)
            throw Exception(_("'%1' is not a valid length.")
                                .arg(match.captured(5) + QLatin1Char(':') + match.captured(6)));
        item->SetDuration(lengthMinutes * 60.0 + lengthSeconds);
    }
    iPlaylist->Add(item);
}
