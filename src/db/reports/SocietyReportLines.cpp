/*
 * Builds the bytes of society files: fixed-width records for GEMA GVL and Gramo, delimited records
 * for the others. The constructor settles which optional SUISA columns are in use; Header and Line
 * both draw on that choice, which keeps their columns aligned. Line picks the field list by
 * format, taking play data from the row and descriptive data mostly from the item. Item attributes
 * are reached through the parameters, which hold the attribute names. No member changes after
 * construction.
 */
#include "db/reports/SocietyReportLines.h"

#include "db/reports/LegacyTextLine.h"
#include "db/reports/ReportCells.h"
#include "db/reports/SocietyReportParameters.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/DelimitedText.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

QString Two(int iValue)
{
    // Pads but never cuts: 7 gives "07", while 123 would stay "123".
    return QString::number(iValue).rightJustified(2, u'0');
}

// The parts of the row's start time.
TDateTimeParts StartOf(const Ref<IPersistentObject>& iRow)
{
    return DecodeDateTime(ISO8601ToDateTime(TReportCells::String(iRow, QStringLiteral("Time")), 0));
}

QString Year(const TDateTimeParts& iParts)
{
    return QString::number(iParts.Year).rightJustified(4, u'0');
}

// "hh", "nn" and "ss" of a time of day, joined by iSeparator.
QString Clock(const TDateTimeParts& iParts, const QString& iSeparator)
{
    return Two(iParts.Hour) + iSeparator + Two(iParts.Minute) + iSeparator + Two(iParts.Second);
}

// Whole seconds, cut or rounded.
std::int64_t WholeSeconds(double iSeconds, bool iRound)
{
    // A length that is not a number, infinite or negative counts as 0, so the cast below is
    // defined for it and the callers' divisions and remainders never see a negative value.
    if (!std::isfinite(iSeconds) || iSeconds < 0)
        return 0;
    // 59.7 seconds become 59 when cut and 60 when rounded.
    return static_cast<std::int64_t>(iRound ? std::llround(iSeconds) : std::floor(iSeconds));
}

// A duration taken as a time of day: "hh:nn:ss", or "nn:ss" (the hours dropped).
QString TimeOfDay(std::int64_t iSeconds, bool iWithHours)
{
    // Wraps at a full day, as a time of day does: 90000 seconds leave 3600, written "01:00:00".
    const std::int64_t s = iSeconds % 86400;
    const QString minutes = Two(int(s / 60 % 60)) + u':' + Two(int(s % 60));
    // 3725 seconds give "01:02:05" with hours and "02:05" without; the dropped hour is not carried
    // into the minutes.
    return iWithHours ? Two(int(s / 3600)) + u':' + minutes : minutes;
}

// Changes only the letters a to z, so the result does not depend on the locale; an umlaut stays as
// it is.
QString UpperAZ(const QString& iText)
{
    QString text = iText;
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

// Follows the system locale and covers letters beyond a to z. The length can change ("ß" becomes
// "SS"), so callers apply it before the text is given its field width.
QString Upper(const QString& iText)
{
    return QLocale::system().toUpper(iText);
}

} // namespace

// iItem must not be null; it is read without a check.
TSocietyReportItem TSocietyReportItem::Of(const Ref<IPlaylistItem>& iItem)
{
    TSocietyReportItem item;
    item.ID = iItem->GetDatabaseID();
    item.Title = iItem->GetTitle();
    item.Artist = iItem->GetArtist();
    item.Duration = iItem->GetDuration();
    item.Attributes = iItem->GetAttributes();
    return item;
}

// Attributes stays null, which makes each attribute field of the line empty. The length is the
// row's "ItemDuration", the item's own; "Duration" is the time played.
TSocietyReportItem TSocietyReportItem::FromRow(const Ref<IPersistentObject>& iRow)
{
    TSocietyReportItem item;
    item.ID = TReportCells::String(iRow, QStringLiteral("Item"));
    item.Title = TReportCells::String(iRow, QStringLiteral("Title"));
    item.Artist = TReportCells::String(iRow, QStringLiteral("Artist"));
    item.Duration = TReportCells::Number(iRow, QStringLiteral("ItemDuration"));
    return item;
}

TSocietyReportLines::TSocietyReportLines(TOutputFormat iFormat, const Ref<IStrings>& iParameters)
    : fFormat(iFormat)
    , fParameters(iParameters)
{
    // For the other formats both column lists stay empty, as their fields are fixed.
    if (fFormat != ofSUISA)
        return;
    for (const QString& column : SUISAOptionalColumns()) {
        const QString attribute = Parameter(column);
        // A column without an attribute is left out of the file altogether. Both lists grow
        // together, so the same index means the same column in each: with attributes set for two
        // columns only, the header and every line have 6 + 2 = 8 fields.
        if (!attribute.isEmpty()) {
            fSUISAColumns << column;
            fSUISAAttributes << attribute;
        }
    }
}

QString TSocietyReportLines::Parameter(const QString& iName) const
{
    return fParameters ? fParameters->GetValue(iName) : QString();
}

QString TSocietyReportLines::Attribute(
    const TSocietyReportItem& iItem, const QString& iParameter) const
{
    // Looks up in two steps: the parameter gives the attribute's name, and the item gives that
    // attribute's value. "ComposerAttribute" may hold "Composer", under which the item's composer
    // is then found. An empty name or an item without attributes ends in an empty string.
    const QString name = Parameter(iParameter);
    return name.isEmpty() || !iItem.Attributes ? QString() : iItem.Attributes->GetValue(name);
}

QByteArray TSocietyReportLines::Delimited(const QStringList& iFields) const
{
    TDelimitedTextFormat format;
    format.Delimiter = fFormat == ofZAMP ? u',' : u';';
    if (fFormat == ofSUISA) {
        format.Quoting = TDelimitedQuoting::Always;
    } else {
        format.QuoteBlanks = true;
    }
    // The line end is added after the encoding, so callers pass fields only.
    return TLegacyTextLine::Encode(TDelimitedTextWriter(format).Record(iFields)) + "\r\n";
}

QByteArray TSocietyReportLines::Header() const
{
    switch (fFormat) {
    case ofSUISA: {
        QStringList fields { QStringLiteral("Sendedatum"), QStringLiteral("Sendezeitpunkt"),
            QStringLiteral("Sendedauer"), QStringLiteral("Titel"), QStringLiteral("Interpret"),
            QStringLiteral("Sender") };
        // The chosen columns follow the six fixed ones, in the order in which Line appends their
        // values.
        return Delimited(fields + fSUISAColumns);
    }
    // This header and the next are literal bytes that bypass Delimited, so they carry their own CR
    // LF. Their columns have to be kept in step by hand with the field lists in Line: 8 for UPFR
    // and 13 for CREDIDAM.
    case ofUPFR:
        return "Time; Cart; Cut; Title; Artist; A-Len; N-Len; Host\r\n";
    case ofCREDIDAM:
        return "Artist; Title; Composer; NumArtists; Album; Label; Catalog; Publisher; Country; "
               "Year; N-LEN; Count; Total\r\n";
    default:
        return {};
    }
}

// Builds one fixed-width record whose declared widths add up to 303. A reader finds a field by its
// position alone, so the unused fields are still written, and a changed width or order shifts
// everything after it.
QByteArray TSocietyReportLines::GEMALine(
    const Ref<IPersistentObject>& iRow, const TSocietyReportItem& iItem) const
{
    const TDateTimeParts start = StartOf(iRow);
    const double played = TReportCells::Number(iRow, QStringLiteral("Duration"));
    // Cut to whole seconds before the split: 245.9 seconds played become 245, written as 4 minutes
    // and 5 seconds.
    const std::int64_t playedSeconds = WholeSeconds(played, false);
    const std::int64_t itemSeconds = WholeSeconds(iItem.Duration, false);
    // Adding to the full date and time carries the end past midnight: a start at 23:59:30 with 45
    // seconds played ends at 00:00:15, while the record keeps the start's date. A length that is
    // not finite counts as 0, so the end equals the start.
    const TDateTimeParts end
        = DecodeDateTime(ISO8601ToDateTime(TReportCells::String(iRow, QStringLiteral("Time")), 0)
            + SecondsToDateTime(std::isfinite(played) ? played : 0));
    TLegacyTextLine line;
    line.Fixed(UpperAZ(Parameter(QStringLiteral("Reporter"))), 7)
        .Fixed(UpperAZ(Parameter(QStringLiteral("Station"))), 7)
        .Fixed({}, 1)
        .Fixed({}, 1)
        .Fixed({}, 1)
        .Fixed(Two(start.Day) + Two(start.Month) + Year(start), 8)
        .Fixed(iItem.ID, 12)
        .Fixed({}, 6)
        .Number(1, 6)
        .Number(playedSeconds / 60, 7)
        .Number(playedSeconds % 60, 2)
        .Number(4, 1)
        .Fixed(Upper(iItem.Title), 40)
        .Fixed(Upper(Attribute(iItem, QStringLiteral("ComposerAttribute"))), 23)
        .Fixed({}, 16)
        .Fixed({}, 16)
        .Fixed({}, 25)
        .Fixed({}, 16)
        .Fixed({}, 6)
        .Number(itemSeconds / 60, 3)
        .Number(itemSeconds % 60, 2)
        .Fixed({}, 1)
        .Fixed({}, 5)
        .Fixed(Upper(Attribute(iItem, QStringLiteral("LabelCodeAttribute"))), 5)
        .Fixed(Upper(Attribute(iItem, QStringLiteral("LabelAttribute"))), 20)
        .Fixed({}, 16)
        .Fixed({}, 1)
        .Fixed({}, 2)
        .Fixed(Upper(Attribute(iItem, QStringLiteral("ISRCAttribute"))), 12)
        .Fixed(Upper(iItem.Artist), 23)
        .Fixed(Clock(start, QString()), 6)
        .Fixed(Clock(end, QString()), 6);
    return line.Line();
}

// Also a record read by position, with declared widths adding up to 293. The time played has 5
// places, enough for "nn:ss" only, hence the form without hours. Unlike the GEMA record, texts
// keep their case.
QByteArray TSocietyReportLines::GramoLine(
    const Ref<IPersistentObject>& iRow, const TSocietyReportItem& iItem) const
{
    const TDateTimeParts start = StartOf(iRow);
    const std::int64_t played
        = WholeSeconds(TReportCells::Number(iRow, QStringLiteral("Duration")), false);
    TLegacyTextLine line;
    line.Fixed(Year(start) + u'.' + Two(start.Month) + u'.' + Two(start.Day), 10)
        .Fixed(Clock(start, QStringLiteral(":")), 8)
        .Fixed(TimeOfDay(played, false), 5)
        .Fixed(iItem.ID, 10)
        .Fixed(Attribute(iItem, QStringLiteral("CatalogAttribute")), 68)
        .Fixed(iItem.Title, 50)
        .Fixed(iItem.Artist, 50)
        .Fixed(Attribute(iItem, QStringLiteral("ISRCAttribute")), 15)
        .Fixed(Attribute(iItem, QStringLiteral("LabelAttribute")), 70)
        .Fixed(Attribute(iItem, QStringLiteral("CountryAttribute")), 3)
        .Fixed(Attribute(iItem, QStringLiteral("YearAttribute")), 4);
    return line.Line();
}

QByteArray TSocietyReportLines::Line(
    const Ref<IPersistentObject>& iRow, const TSocietyReportItem& iItem) const
{
    const auto number
        = [&](const char* iKey) { return TReportCells::Number(iRow, QString::fromLatin1(iKey)); };
    // The count is read as a floating-point number and rounded, so it is written without decimals.
    const auto count = [&] { return QString::number(std::llround(number("Count"))); };
    switch (fFormat) {
    case ofGEMAGVL:
        return GEMALine(iRow, iItem);
    case ofGramo:
        return GramoLine(iRow, iItem);
    case ofSUISA: {
        const TDateTimeParts start = StartOf(iRow);
        QStringList fields { Year(start) + Two(start.Month) + Two(start.Day),
            Clock(start, QStringLiteral(":")),
            TimeOfDay(WholeSeconds(number("Duration"), false), true), iItem.Title, iItem.Artist,
            Parameter(QStringLiteral("Sender")) };
        // An item without attributes still adds one empty field a column; skipping it would leave
        // the line shorter than the header.
        for (const QString& attribute : fSUISAAttributes)
            fields << (iItem.Attributes ? iItem.Attributes->GetValue(attribute) : QString());
        return Delimited(fields);
    }
    // A line for an item rather than a play: it has a count and no start time. The length is the
    // row's "ItemDuration", rounded instead of cut, even when the loaded item has a duration of
    // its own. The sixth field is always empty.
    case ofZAMP:
        return Delimited({ iItem.Title, Attribute(iItem, QStringLiteral("ComposerAttribute")),
            Attribute(iItem, QStringLiteral("LyricistAttribute")),
            Attribute(iItem, QStringLiteral("ArrangerAttribute")), iItem.Artist, QString(),
            TimeOfDay(WholeSeconds(number("ItemDuration"), true), true), count(),
            Attribute(iItem, QStringLiteral("ISRCAttribute")),
            Attribute(iItem, QStringLiteral("Additional1Attribute")),
            Attribute(iItem, QStringLiteral("Additional2Attribute")),
            Attribute(iItem, QStringLiteral("Additional3Attribute")) });
    case ofZAiKS:
        return Delimited(
            { iItem.Artist, iItem.Title, Attribute(iItem, QStringLiteral("ComposerAttribute")),
                Attribute(iItem, QStringLiteral("LyricistAttribute")),
                TimeOfDay(WholeSeconds(number("ItemDuration"), true), true),
                Attribute(iItem, QStringLiteral("AlbumAttribute")),
                Attribute(iItem, QStringLiteral("ReleaseDateAttribute")),
                Attribute(iItem, QStringLiteral("LabelAttribute")),
                Attribute(iItem, QStringLiteral("PublisherAttribute")),
                Attribute(iItem, QStringLiteral("ISRCAttribute")), count() });
    // Takes everything from the row and never touches iItem, which is why NeedsItems can answer
    // false for this format.
    case ofUPFR: {
        const TDateTimeParts start = StartOf(iRow);
        bool ok = false;
        const int cart = TReportCells::String(iRow, QStringLiteral("Item")).trimmed().toInt(&ok);
        // The item ID serves as the cart number, padded to six digits: "42" gives "000042". An ID
        // that is not a number, or is too large for an int, gives "000000".
        return Delimited({ Year(start) + u'-' + Two(start.Month) + u'-' + Two(start.Day) + u' '
                + Clock(start, QStringLiteral(":")),
            QString::number(ok ? cart : 0).rightJustified(6, u'0'), QStringLiteral("001"),
            TReportCells::String(iRow, QStringLiteral("Title")),
            TReportCells::String(iRow, QStringLiteral("Artist")),
            TimeOfDay(WholeSeconds(number("Duration"), false), false),
            TimeOfDay(WholeSeconds(number("ItemDuration"), false), false),
            TReportCells::String(iRow, QStringLiteral("Studio")) });
    }
    case ofCREDIDAM: {
        // The total may run past an hour, so its minutes are not wrapped as TimeOfDay would do:
        // 7500 seconds are written "125:00".
        const std::int64_t total = WholeSeconds(number("Duration"), false);
        return Delimited({ iItem.Artist, iItem.Title,
            Attribute(iItem, QStringLiteral("ComposerAttribute")),
            Attribute(iItem, QStringLiteral("NumArtistsAttribute")),
            Attribute(iItem, QStringLiteral("AlbumAttribute")),
            Attribute(iItem, QStringLiteral("LabelAttribute")), QStringLiteral("digital"),
            Attribute(iItem, QStringLiteral("PublisherAttribute")),
            Attribute(iItem, QStringLiteral("CountryAttribute")),
            Attribute(iItem, QStringLiteral("YearAttribute")),
            TimeOfDay(WholeSeconds(number("ItemDuration"), true), false), count(),
            QString::number(total / 60).rightJustified(2, u'0') + u':' + Two(int(total % 60)) });
    }
    // CSV has no society line; the result is empty, without even a line end.
    case ofCSV:
        break;
    }
    return {};
}
