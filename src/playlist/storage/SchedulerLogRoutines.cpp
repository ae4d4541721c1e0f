/*
 * Small helpers that line readers combine to cut a line into fields, test its hour and block, work
 * out its time and add its item. They keep nothing between calls: what must last from line to
 * line, such as the last hour seen, belongs to the caller and is passed by reference.
 * FilteredLineID and HourOfDay throw on a line they refuse, while LineTimeOfDay returns nothing
 * and leaves the decision to the caller.
 */
#include "playlist/storage/SchedulerLogRoutines.h"

#include "playlist/storage/LineBasedPlaylistImporter.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/DelimitedText.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/Translate.h"

#include <QRegularExpression>

namespace {

QStringList Fields(const QString& iLine, QChar iDelimiter, bool iLoose)
{
    TDelimitedTextFormat format;
    format.Delimiter = iDelimiter;
    format.Loose = iLoose;
    return DelimitedFields(iLine, format);
}

} // namespace

QStringList StrictFields(const QString& iLine, QChar iDelimiter)
{
    return Fields(iLine, iDelimiter, false);
}

QStringList LooseFields(const QString& iLine, QChar iDelimiter)
{
    return Fields(iLine, iDelimiter, true);
}

bool PassesFilters(
    std::int32_t iHour, std::int32_t iBlock, std::int32_t iWantedHour, std::int32_t iWantedBlock)
{
    return (iWantedHour == -1 || iWantedHour == iHour)
        && (iWantedBlock == -1 || iWantedBlock == iBlock);
}

std::optional<QString> FilteredLineID(const QRegularExpression& iPattern, const QString& iLine,
    std::int32_t iWantedHour, std::int32_t iWantedBlock)
{
    const QRegularExpressionMatch match = iPattern.match(iLine);
    // An unmatched line raises even while a filter is set, because its hour is not known before
    // the match.
    if (!match.hasMatch())
        throw Exception(_("Unable to parse line"));
    if (!PassesFilters(
            match.captured(1).toInt(), match.captured(2).toInt(), iWantedHour, iWantedBlock))
        return std::nullopt;
    return match.captured(3);
}

void SetHardStart(IPlaylistItem& ioItem, std::int32_t iHour, std::int32_t iMinute)
{
    ioItem.SetTiming(timHard);
    // Times are fractions of a day: 06:30 is 6/24 + 30/1440, about 0.27083.
    ioItem.SetFixTime(iHour / 24.0 + iMinute / 1440.0);
    ioItem.SetCustomized(true);
}

void AddWithHourStart(IPlaylist& ioPlaylist, const Ref<IPlaylistItem>& iItem, std::int32_t iHour,
    std::int32_t iWantedHour, std::int32_t& ioLastHour)
{
    // With ioLastHour 5, the first line of hour 6 gets a hard start at 06:00 and the next line of
    // hour 6 gets none.
    if (iItem && iWantedHour == -1 && iHour != ioLastHour)
        SetHardStart(*iItem, iHour);
    // Moved on even without an item, so the hard start belongs to the line that opens the hour and
    // is not passed to a later one.
    ioLastHour = iHour;
    if (iItem)
        ioPlaylist.Add(iItem);
}

std::int32_t HourOfDay(const QString& iDigits)
{
    const std::int32_t hour = iDigits.toInt();
    if (hour > 23)
        throw EInvalidLine();
    return hour;
}

QStringList SplitItemLine(const QString& iLine)
{
    // One tab is enough to choose tabs, so commas inside the fields of such a line do not cut it.
    return StrictFields(
        iLine, iLine.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(','));
}

std::optional<TDateTime> LineTimeOfDay(const QString& iField, std::int32_t& ioHour)
{
    static const QRegularExpression sTime(QStringLiteral(R"(^(\d\d):(\d\d)(:(\d\d))?)"));
    const QRegularExpressionMatch match = sTime.match(iField);
    if (!match.hasMatch())
        return std::nullopt;
    const std::int32_t hour = match.captured(1).toInt();
    ioHour = hour;
    // Group 4 is empty for "hh:mm" and toInt makes that 0, so one formula serves both forms.
    // "06:30:36" gives 0.27125.
    return hour / 24.0 + match.captured(2).toInt() / 1440.0 + match.captured(4).toInt() / 86400.0;
}

TPlaylistItemType ItemTypeOfKey(const QString& iKey, TPlaylistItemType iDefault)
{
    return TEnum<TPlaylistItemType>::FromKey(iKey, iDefault);
}

TFileImportTasks ImportTasksOf(IFactory* iFactory, const QString& iText)
{
    const TFileImportTasks fallback
        = iFactory ? iFactory->GetDefaultImportTasks() : TFileImportTasks();
    const QString text = iText.trimmed();
    // A dash asks for no tasks at all. It has to be caught before the parsing, since an empty set
    // below means that nothing was named and brings in the fallback.
    if (text == QLatin1String("-"))
        return {};
    const TFileImportTasks tasks = TEnumSet<TFileImportTask>::FromString(text, TFileImportTasks());
    return tasks.Bits() != 0 ? tasks : fallback;
}
