/*
 * Parses each comma-text line by itself but keeps the hour of the last added entry in fLastHour,
 * so the lines have to come in file order. A malformed line leaves as EInvalidLine, while a
 * failure to resolve the item is caught here and becomes a warning and an error item in the same
 * place.
 */
#include "playlist/storage/CSVPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/StringsAdapter.h"
#include "core/Translate.h"

#include <QRegularExpression>

const TClassInfo& TCSVPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCSVPlaylistImporter, TLineBasedPlaylistImporter>("TCSVPlaylistImporter",
            Attributes(ClassIDAttribute("CSV"), ClassDescriptionAttribute("CSV file"),
                SupportsExtensionAttribute("csv"), SupportsHourFilterAttribute()));
    return sInfo;
}

void TCSVPlaylistImporter::ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist,
    std::int32_t iHour, std::int32_t, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>&)
{
    enum { fTime, fInternalID, fExternalID, fFilename };
    const QStringList fields = TStringsAdapter::CommaTextToLines(iLine);
    // Two fields are enough when the internal ID is set; the later ones are checked only when the
    // search for an ID gets to them.
    if (fields.size() < 2)
        throw EInvalidLine();
    static const QRegularExpression sTime(QStringLiteral("^(\\d\\d):\\d\\d"));
    const QRegularExpressionMatch time = sTime.match(fields[fTime]);
    if (!time.hasMatch())
        throw EInvalidLine();
    const std::int32_t hour = time.captured(1).toInt();
    // A time of day; "24:00" and later name no hour of a day.
    if (hour > 23)
        throw EInvalidLine();
    if (iHour != -1 && hour != iHour)
        return;

    Ref<IPlaylistItem> item;
    try {
        // The first ID field that is not empty names the item; the line must reach it.
        auto field = [&fields](int iIndex) {
            if (iIndex >= fields.size())
                throw Exception(_("The line has no field %1.").arg(iIndex + 1));
            return fields[iIndex];
        };
        if (!fields[fInternalID].isEmpty())
            LookupItem(fields[fInternalID], lkInternalID, item);
        else if (!field(fExternalID).isEmpty())
            LookupItem(fields[fExternalID], lkExternalID, item);
        else if (!field(fFilename).isEmpty())
            item = ItemFromFile(fields[fFilename], iFileImportTasks);
    } catch (const Exception& e) {
        AddWarning(e.Message());
        item = CreateContextErrorItem(e.Message());
        item->SetArtist(_("Error"));
    }
    if (!item)
        return;
    // The comparison is with the last added entry, not the last line: if the first line of an hour
    // yields no item, the next one that does gets the fixed time.
    if (hour != fLastHour && iHour == -1) {
        item->SetTiming(timHard);
        // The fixed time is a fraction of a day, so hour 6 gives 0.25; an integer divisor would
        // turn every hour into 0.
        item->SetFixTime(hour / 24.0);
        item->SetCustomized(true);
    }
    fLastHour = hour;
    iPlaylist->Add(item);
}
