/*
 * Turns report rows into cell texts and sort keys. Text, RowTexts and AppendCell each wrap a row
 * in a view and pass it to AppendCellText, which picks the member and the format by column, so a
 * row object and a log row go through the same formatting. Const methods fill mutable caches on
 * the way: the last day's text, the type captions and the places of the members. Two threads must
 * therefore not share one object at the same time, even for reading. SortKey reads the members
 * afresh and formats them for comparison instead of display.
 */
#include "db/reports/ReportCells.h"

#include "db/intf/PlayLogReportRow.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"
#include "core/PersistentStorage.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace {

struct TColumnInfo {
    const char* Caption;
    int Width;
};

// Indexed by TReportColumn, so the entries must stay in the order of the enumeration. A new column
// needs its entry at the same position, or each caption and width after it moves to the wrong
// column. The captions stand untranslated here; Caption translates them on each call.
constexpr TColumnInfo kColumns[kReportColumnCount] = {
    { "Time", 150 },
    { "ID", 80 },
    { "Title", 200 },
    { "Artist", 200 },
    { "Type", 100 },
    { "Item Duration", 100 },
    { "Count", 80 },
    { "Item Count", 80 },
    { "Duration", 100 },
    { "%", 60 },
    { "Studio", 100 },
    { "Listeners (Start)", 120 },
    { "Listeners (Stop)", 120 },
};

// A figure that sorts by value in the natural order: the whole part by its digits, the
// fraction at a fixed width.
QString NumberKey(double iValue)
{
    // Natural order compares runs of digits by value, so 9.000000 comes before 10.000000. The six
    // fixed decimals keep the fractions comparable digit by digit. For a time in days the last
    // decimal is 0.0864 seconds.
    return QString::number(iValue, 'f', 6);
}

} // namespace

QString ReportTypeCaption(TReportType iType)
{
    // A value outside the enumeration ends up with the log's caption, just as VisibleColumns and
    // SortColumn fall back to the log.
    switch (iType) {
    case rtItemStats:
        return _("Item Statistics");
    case rtArtistStats:
        return _("Artist Statistics");
    case rtItemTypeStats:
        return _("Item Type Statistics");
    case rtLog:
        break;
    }
    return _("On Air Log");
}

QString TReportCells::DurationText(double iSeconds)
{
    QString text;
    AppendDurationText(text, iSeconds);
    return text;
}

// Hours do not wrap at a day: 3725.5 seconds give "1:02:05.500" and 90000 seconds give
// "25:00:00.000".
void TReportCells::AppendDurationText(QString& ioText, double iSeconds)
{
    const double value = SecondsToDateTime(iSeconds);
    // Written as a negated comparison so that NaN, for which every comparison is false, also goes
    // to the general formatter and never reaches the rounding to an integer below.
    if (!(iSeconds >= 0) || !IsDateTimeInRange(value)) {
        ioText += FormatTimeValue(QStringLiteral("hhh:nn:ss.zzz"), true, iSeconds);
        return;
    }
    // As the duration formatter splits a value: whole days and the milliseconds of the day.
    constexpr std::int64_t kMsPerDay = 86400000;
    double days = std::trunc(value);
    std::int64_t ms = std::llround((value - days) * double(kMsPerDay));
    // The rounding can reach a full day: 86399.9996 seconds round to 86400000 ms, which becomes
    // one more day and 0 ms and reads "24:00:00.000".
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += 1;
    }
    // The hours come from the total, with the days in it. Minutes and smaller units can be taken
    // from the day's milliseconds alone, since a day is a whole number of hours.
    const std::int64_t total = static_cast<std::int64_t>(days) * kMsPerDay + ms;
    // The text of "hhh:nn:ss.zzz" with the leading zeros of the hours trimmed to one digit.
    AppendZeroPadded(ioText, total / 3600000, 1);
    ioText += u':';
    AppendZeroPadded(ioText, ms / 60000 % 60, 2);
    ioText += u':';
    AppendZeroPadded(ioText, ms / 1000 % 60, 2);
    ioText += u'.';
    AppendZeroPadded(ioText, ms % 1000, 3);
}

namespace {

// The figure of the two digits at iAt, or -1.
int ReportTwoDigitsAt(const QString& iText, qsizetype iAt)
{
    // Reads iAt and iAt + 1 unchecked; the caller makes sure that both lie within the text.
    const char16_t a = iText[iAt].unicode();
    const char16_t b = iText[iAt + 1].unicode();
    return a >= u'0' && a <= u'9' && b >= u'0' && b <= u'9' ? (a - u'0') * 10 + (b - u'0') : -1;
}

// Whether the ISO time holds "HH:NN:SS" of a valid time of day from position 11 on, as the
// route writes its times ("YYYY-MM-DDTHH:NN:SS", milliseconds or not).
bool ReportHasPlainClock(const QString& iISOTime)
{
    // 19 characters are a time without milliseconds, 23 one with a point and three digits. Testing
    // the size first also makes the fixed positions below valid. Another form, such as one with a
    // trailing "Z", is refused and takes the slower way through the parser.
    const qsizetype size = iISOTime.size();
    if ((size != 19 && size != 23) || iISOTime[10] != u'T' || iISOTime[13] != u':'
        || iISOTime[16] != u':')
        return false;
    const int hour = ReportTwoDigitsAt(iISOTime, 11);
    const int minute = ReportTwoDigitsAt(iISOTime, 14);
    const int second = ReportTwoDigitsAt(iISOTime, 17);
    // The two overlapping pairs at 20 and 21 together check all three digits of the milliseconds.
    if (size == 23
        && (iISOTime[19] != u'.' || ReportTwoDigitsAt(iISOTime, 20) < 0
            || ReportTwoDigitsAt(iISOTime, 21) < 0))
        return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

} // namespace

void TReportCells::AppendTimeText(QString& ioText, const QString& iISOTime) const
{
    // A time of the day before: its date's text again and the clock's digits as they stand,
    // without reading the time. The seconds are those of the time whatever its milliseconds.
    if (fPlainTime == 1 && !fDayISO.isEmpty() && ReportHasPlainClock(iISOTime)
        && QStringView(iISOTime).left(10) == fDayISO) {
        // The clock is copied as it stands: "T14:07:09.250" gives "14:07:09".
        ioText += fDayText;
        ioText += u' ';
        ioText += QStringView(iISOTime).mid(11, 8);
        return;
    }
    AppendTimeOf(ioText, ISO8601ToDateTime(iISOTime, 0), &iISOTime);
}

// Fills the day cache that AppendTimeText's short cut relies on. iISOTime is the text the time was
// read from, or null when the row holds the time as a number; in that case the short cut learns
// nothing.
void TReportCells::AppendTimeOf(QString& ioText, double iTime, const QString* iISOTime) const
{
    const TDateTime time = iTime;
    // The probe's hour is above 12, so a 12-hour clock shows itself by a different text, as does
    // another separator or an added marker. The answer is kept for the object's life, so a later
    // change of the time format goes unnoticed by this object.
    if (fPlainTime < 0) {
        const TDateTime probe = EncodeDateTime(2000, 1, 2, 13, 45, 56);
        fPlainTime = FormatDateTime(QStringLiteral("ddddd tt"), probe)
                == FormatDateTime(QStringLiteral("ddddd"), probe) + QStringLiteral(" 13:45:56")
            ? 1
            : 0;
    }
    if (!fPlainTime || time < 0) {
        ioText += FormatDateTime(QStringLiteral("ddddd tt"), time);
        return;
    }
    const TDateTimeParts parts = DecodeDateTime(time);
    // One number for each date, 20000102 for the probe's day. The initial -1 of fDay matches no
    // date, so the first time always formats its day.
    const std::int64_t day = parts.Year * 10000 + parts.Month * 100 + parts.Day;
    if (day != fDay) {
        fDay = day;
        fDayText = FormatDateTime(
            QStringLiteral("ddddd"), EncodeDateTime(parts.Year, parts.Month, parts.Day));
        // The ISO date belonged to the former day. If it stayed, the short cut would put the new
        // day's text before a time of the old day. It is set again only from a text whose date
        // reads back unchanged.
        fDayISO.clear();
    }
    // The date part of a time that read as the day's, for the next time of that day.
    if (iISOTime && ReportHasPlainClock(*iISOTime)
        && DateTimeToISO8601(time).left(10) == QStringView(*iISOTime).left(10))
        fDayISO = iISOTime->left(10);
    ioText += fDayText;
    ioText += u' ';
    AppendZeroPadded(ioText, parts.Hour, 2);
    ioText += u':';
    AppendZeroPadded(ioText, parts.Minute, 2);
    ioText += u':';
    AppendZeroPadded(ioText, parts.Second, 2);
}

QString TReportCells::Caption(int iColumn)
{
    return iColumn >= 0 && iColumn < kReportColumnCount
        ? _(QString::fromLatin1(kColumns[iColumn].Caption))
        : QString();
}

int TReportCells::Width(int iColumn)
{
    return iColumn >= 0 && iColumn < kReportColumnCount ? kColumns[iColumn].Width : 0;
}

std::vector<int> TReportCells::VisibleColumns(TReportType iType)
{
    switch (iType) {
    case rtItemStats:
        return { rcID, rcTitle, rcArtist, rcType, rcItemDuration, rcCount, rcDuration };
    case rtArtistStats:
        return { rcArtist, rcCount, rcItemCount, rcDuration, rcPercent };
    case rtItemTypeStats:
        return { rcType, rcCount, rcItemCount, rcDuration, rcPercent };
    case rtLog:
        break;
    }
    return { rcTime, rcID, rcTitle, rcArtist, rcType, rcDuration, rcStudio, rcListenersStart,
        rcListenersStop };
}

int TReportCells::SortColumn(TReportType iType)
{
    switch (iType) {
    case rtItemStats:
        return rcCount;
    case rtArtistStats:
    case rtItemTypeStats:
        return rcDuration;
    case rtLog:
        break;
    }
    return rcTime;
}

bool TReportCells::SortAscending(TReportType iType)
{
    // The log runs from the earliest time on; the statistics start with the highest count or the
    // longest duration.
    return iType == rtLog;
}

// Through the typed look-ups, which read a member where it lies; a value asked for as a
// storage would be made (and kept) for every cell of a long report.
double TReportCells::Number(const Ref<IPersistentObject>& iRow, const QString& iKey)
{
    if (!iRow)
        return 0;
    // NaN as the default tells a missing number from a real 0. Only then is the member tried as a
    // text.
    const double number = iRow->FindNumber(iKey, std::nan(""));
    if (!std::isnan(number))
        return std::isfinite(number) ? number : 0;
    bool ok = false;
    const double parsed = iRow->FindString(iKey, QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : 0;
}

QString TReportCells::String(const Ref<IPersistentObject>& iRow, const QString& iKey)
{
    if (!iRow)
        return {};
    const double number = iRow->FindNumber(iKey, std::nan(""));
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0.3", and a whole number
    // has no decimals. From sixteen digits on, the text turns to exponent form.
    if (!std::isnan(number))
        return QString::number(number, 'g', 15);
    return iRow->FindString(iKey, QString());
}

struct TReportCells::TRowView {
    // Borrowed, not owned: the view is made for one call and must not outlive the caller's
    // reference to the row.
    IPersistentObject* Row;
    // The row when the route (or the JSON reader) made it: its members are read where they
    // lie, found where the row before held them.
    const TPersistentObject* Object;
    // The cells' fMemberPlaces, one entry per column, so a slot must be a valid column index.
    int* Places;

    const TPersistentObject::TMember* Member(const QString& iKey, int iSlot) const
    {
        if (!Object)
            return nullptr;
        const TRoomVector<TPersistentObject::TMember>& members = Object->Members();
        int& place = Places[iSlot];
        // The remembered place is only a guess. A row with fewer members or another order fails
        // the size or name test and falls through to the search, which corrects the place for the
        // next row.
        if (std::size_t(place) < members.size() && members[std::size_t(place)].Name == iKey)
            return &members[std::size_t(place)];
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].Name == iKey) {
                place = int(i);
                return &members[i];
            }
        return nullptr;
    }
    // String and Number of a member held in place as a text or a finite number; the
    // others through the row's interface.
    QString String(const QString& iKey, int iSlot) const
    {
        if (const TPersistentObject::TMember* m = Member(iKey, iSlot); m && m->InPlace()) {
            if (m->Kind() == ptString)
                return m->Text();
            if (m->Kind() == ptNumber && !std::isnan(m->Number()))
                return QString::number(m->Number(), 'g', 15);
        }
        // Members that are absent, not in place or of another kind get the same treatment as in
        // the static look-up, so both ways give the same text.
        return TReportCells::String(Ref<IPersistentObject>(Row), iKey);
    }
    // String's text appended to ioText.
    void Append(QString& ioText, const QString& iKey, int iSlot) const
    {
        if (const TPersistentObject::TMember* m = Member(iKey, iSlot);
            m && m->InPlace() && m->Kind() == ptString)
            ioText += m->Text();
        else
            ioText += String(iKey, iSlot);
    }
    double Number(const QString& iKey, int iSlot) const
    {
        // An infinite value fails the test and reaches the static Number, which turns it into 0.
        if (const TPersistentObject::TMember* m = Member(iKey, iSlot);
            m && m->InPlace() && m->Kind() == ptNumber && std::isfinite(m->Number()))
            return m->Number();
        return TReportCells::Number(Ref<IPersistentObject>(Row), iKey);
    }
    bool Empty() const { return Row == nullptr; }
    void AppendTime(const TReportCells& iCells, QString& ioText, int iSlot) const
    {
        // A missing time leaves the cell empty; formatting it would show the text of some date.
        const QString time = String(QStringLiteral("Time"), iSlot);
        if (!time.isEmpty())
            iCells.AppendTimeText(ioText, time);
    }
};

// A log row's members for the columns whose cells show them (the slot of every look-up
// is its column): texts as they stand, the item's duration read from its text as a number
// member written as text reads, the figures of the stats none.
struct TReportCells::TLogRowView {
    // Borrowed for the call. Its Item must be set, since the text columns and the item duration
    // read through it without a test.
    const TPlayLogReportRow& Row;

    // Null for a column that has no text member. For rcType this is the type's key, which
    // AppendCellText turns into the caption.
    const QString* Text(int iColumn) const
    {
        switch (iColumn) {
        case rcID:
            return &Row.Item->Item;
        case rcTitle:
            return &Row.Item->Title;
        case rcArtist:
            return &Row.Item->Artist;
        case rcType:
            return &Row.Item->ItemType;
        case rcStudio:
            return &Row.Studio;
        default:
            return nullptr;
        }
    }
    QString String(const QString&, int iColumn) const
    {
        const QString* text = Text(iColumn);
        return text ? *text : QString();
    }
    void Append(QString& ioText, const QString&, int iColumn) const
    {
        if (const QString* text = Text(iColumn))
            ioText += *text;
    }
    double Number(const QString&, int iColumn) const
    {
        // Columns without a figure in a log row keep this 0, so Count and ItemCount would read "0"
        // there. The share is worked out from the duration, hence rcPercent shares its case.
        double value = 0;
        switch (iColumn) {
        case rcDuration:
        case rcPercent:
            value = Row.Duration;
            break;
        case rcListenersStart:
            value = Row.ListenersStart;
            break;
        case rcListenersStop:
            value = Row.ListenersStop;
            break;
        case rcItemDuration: {
            bool ok = false;
            value = Row.Item->ItemDuration.trimmed().toDouble(&ok);
            if (!ok)
                value = 0;
            break;
        }
        default:
            break;
        }
        return std::isfinite(value) ? value : 0;
    }
    bool Empty() const { return false; }
    void AppendTime(const TReportCells& iCells, QString& ioText, int) const
    {
        iCells.AppendTimeOf(ioText, Row.Time, nullptr);
    }
};

QString TReportCells::Text(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    QString text;
    // Without the object pointer each look-up goes through the row's interface, and the places
    // remembered for RowTexts stay untouched.
    const TRowView row { iRow.get(), nullptr, fMemberPlaces };
    AppendCellText(text, row, iColumn);
    return text;
}

void TReportCells::RowTexts(const Ref<IPersistentObject>& iRow, const std::vector<int>& iColumns,
    QStringList& ioCells) const
{
    // The cast gives null for another implementation of the interface, and the view then reads
    // through the interface. ioCells must already hold at least as many cells as iColumns.
    const TRowView row { iRow.get(), dynamic_cast<const TPersistentObject*>(iRow.get()),
        fMemberPlaces };
    for (std::size_t i = 0; i < iColumns.size(); ++i) {
        QString& cell = ioCells[qsizetype(i)];
        // The text of the row before has to go, since AppendCellText only appends and adds nothing
        // for a missing row.
        cell.truncate(0);
        AppendCellText(cell, row, iColumns[i]);
    }
}

void TReportCells::AppendCell(QString& ioText, const TPlayLogReportRow& iRow, int iColumn) const
{
    // ioText may already hold other cells, so nothing on this path may clear or replace it.
    AppendCellText(ioText, TLogRowView { iRow }, iColumn);
}

const QString& TReportCells::TypeCaption(const QString& iKey) const
{
    // The null test matters on the first call: the last key is still empty then and would match an
    // empty key without a caption having been looked up. The returned reference is to the member,
    // so its text changes with the next different key.
    if (fLastTypeCaption.isNull() || iKey != fLastTypeKey) {
        auto caption = fTypeCaptions.find(iKey);
        // A key that is not known gets the caption of pitUnknown and is stored under its own name,
        // so it is converted only once.
        if (caption == fTypeCaptions.end())
            caption = fTypeCaptions.insert(iKey,
                TEnum<TPlaylistItemType>::ToCaption(
                    TEnum<TPlaylistItemType>::FromKey(iKey, pitUnknown)));
        fLastTypeKey = iKey;
        fLastTypeCaption = *caption;
    }
    return fLastTypeCaption;
}

namespace {

// A whole number's digits appended to ioText, without a text of their own.
void AppendReportWhole(QString& ioText, double iValue)
{
    // Room for any 64-bit number: 19 digits and a sign. to_chars writes no terminating zero, so
    // the length comes from the returned pointer. Halves round away from zero: 2.5 gives "3".
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, std::llround(iValue));
    ioText += QLatin1StringView(digits, written.ptr - digits);
}

} // namespace

template <class TView>
void TReportCells::AppendCellText(QString& ioText, const TView& iRow, int iColumn) const
{
    // The cell stays empty; without this the number columns would show zeros for a missing row.
    if (iRow.Empty())
        return;
    switch (iColumn) {
    case rcTime:
        iRow.AppendTime(*this, ioText, iColumn);
        return;
    case rcID:
        iRow.Append(ioText, QStringLiteral("Item"), iColumn);
        return;
    case rcTitle:
        iRow.Append(ioText, QStringLiteral("Title"), iColumn);
        return;
    case rcArtist:
        iRow.Append(ioText, QStringLiteral("Artist"), iColumn);
        return;
    case rcStudio:
        iRow.Append(ioText, QStringLiteral("Studio"), iColumn);
        return;
    case rcType:
        ioText += TypeCaption(iRow.String(QStringLiteral("ItemType"), iColumn));
        return;
    case rcItemDuration:
        AppendDurationText(ioText, iRow.Number(QStringLiteral("ItemDuration"), iColumn));
        return;
    case rcDuration:
        AppendDurationText(ioText, iRow.Number(QStringLiteral("Duration"), iColumn));
        return;
    case rcCount:
        AppendReportWhole(ioText, iRow.Number(QStringLiteral("Count"), iColumn));
        return;
    case rcItemCount:
        AppendReportWhole(ioText, iRow.Number(QStringLiteral("ItemCount"), iColumn));
        return;
    case rcListenersStart:
        AppendReportWhole(ioText, iRow.Number(QStringLiteral("ListenersStart"), iColumn));
        return;
    case rcListenersStop:
        AppendReportWhole(ioText, iRow.Number(QStringLiteral("ListenersStop"), iColumn));
        return;
    case rcPercent:
        // With no period there is nothing to divide by, and the cell stays empty. Six hours (21600
        // seconds) in a period of one day are 25 percent, in seven days 3.57, written with the
        // system's decimal sign. The sign of the period does not matter.
        if (fPeriod != 0)
            ioText += QLocale::system().toString(iRow.Number(QStringLiteral("Duration"), iColumn)
                    / kSecondsPerDay / std::fabs(fPeriod) * 100,
                'f', 2);
        return;
    default:
        return;
    }
}

QString TReportCells::SortKey(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    switch (iColumn) {
    case rcTime:
        return NumberKey(ISO8601ToDateTime(String(iRow, QStringLiteral("Time")), 0));
    case rcItemDuration:
        return NumberKey(Number(iRow, QStringLiteral("ItemDuration")));
    case rcCount:
        return NumberKey(Number(iRow, QStringLiteral("Count")));
    case rcItemCount:
        return NumberKey(Number(iRow, QStringLiteral("ItemCount")));
    // The share grows with the duration, so the duration orders both columns, even when no period
    // is set and the share cells are empty.
    case rcDuration:
    case rcPercent:
        return NumberKey(Number(iRow, QStringLiteral("Duration")));
    // The listener columns come here too: their texts are plain whole numbers, which natural order
    // already sorts by value. A missing row gives an empty key here, but "0.000000" in the number
    // columns.
    default:
        return Text(iRow, iColumn);
    }
}
