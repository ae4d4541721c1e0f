/*
 * Turns playlist items and their metadata into the values and texts of cells. A time travels as
 * one double: TopLevelTimeValue gives a start time or a negative marker, and TimeCellText turns
 * either into text. Nothing is kept between calls, so a caller may store the results and ask again
 * when a value changes.
 */
#include "gui/framework/TextPlaylistCells.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Translate.h"

// The order of the tests decides which state is shown: an excluded item stays excluded even when
// its metadata reports an overflow. Metadata is required only after the padding test, so excluded
// and padded items are recognised without it.
double TopLevelTimeValue(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    if (!iItem)
        return kTimeUnknown;
    if (iItem->GetTiming() == timExcluded)
        return kTimeExcluded;
    if (iMetadata && iMetadata->GetStatusFlags().Contains(pisfOverflow))
        return kTimeOverflow;
    if (iItem->IsPlayable() && iItem->GetPadding() > 0)
        return kTimePadded;
    if (!iMetadata)
        return kTimeUnknown;
    const double start = iMetadata->GetStartTime(sttCalculated);
    return start < 0 ? kTimeUnknown : start;
}

QString TimeCellText(double iValue, const QString& iClockFormat)
{
    if (iValue >= 0)
        return FormatDateTime(iClockFormat, iValue);
    // The markers are constants passed on unchanged, so comparing doubles for equality is exact
    // here.
    if (iValue == kTimeOverflow)
        return QStringLiteral("-");
    if (iValue == kTimeUnknown)
        return QStringLiteral("?");
    return {};
}

QString TextPlaylistDuration(double iSeconds)
{
    return FormatTimeValue(QString::fromLatin1(kTextPlaylistDurationFormat), true, iSeconds);
}

QString TitleOf(const Ref<IPlaylistItem>& iItem, bool iArtistVisible)
{
    if (!iItem)
        return {};
    const QString title = iItem->GetTitle();
    const QString artist = iItem->GetArtist();
    if (artist.isEmpty() || iArtistVisible)
        return title;
    return title + QStringLiteral(" - ") + artist;
}

// iItem must not be null for the ID, artist, duration and file name columns; number, time and
// title cope without an item.
QString ItemCellText(int iColumn, const Ref<IPlaylistItem>& iItem, const QString& iNumber,
    double iTimeValue, const QString& iClockFormat, bool iArtistVisible)
{
    switch (iColumn) {
    case colNumber:
        return iNumber;
    case colTime:
        return TimeCellText(iTimeValue, iClockFormat);
    case colID:
        return iItem->GetDatabaseID();
    case colExternalID:
        return iItem->GetExternalID();
    case colTitle:
        return TitleOf(iItem, iArtistVisible);
    case colArtist:
        return iItem->GetArtist();
    case colDuration:
        return TextPlaylistDuration(iItem->GetEffectivePlaybackDuration());
    case colFilename: {
        const Ref<IFilePlaylistItem> file = iItem->AsFile();
        return file ? file->GetFilename() : QString();
    }
    default:
        return QStringLiteral("?");
    }
}

double UnderrunStartTime(const Ref<IPlaylistItemMetadata>& iMetadata)
{
    double start = iMetadata->GetStartTime(sttCalculated);
    // The start is a date-time value and the underrun is in seconds, hence the conversion: a start
    // of 10:00:00 with a wait of 30 seconds gives 09:59:30.
    if (iMetadata->GetStatusFlags().Contains(pisfFixedStartWait))
        start -= SecondsToDateTime(iMetadata->GetCalculatedDuration(cdtUnderrun));
    return start;
}

QString UnderrunCellText(int iColumn, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    if (!iMetadata)
        return {};
    switch (iColumn) {
    case colTime:
        return FormatDateTime(QStringLiteral("tt"), UnderrunStartTime(iMetadata));
    case colTitle:
        return _(QStringLiteral("Underrun"));
    case colDuration:
        return TextPlaylistDuration(iMetadata->GetCalculatedDuration(cdtUnderrun));
    default:
        return {};
    }
}
