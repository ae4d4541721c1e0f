/*
 * Turns the answer that lists a library item's plays into entries, which can then be shown as
 * cells, compared by column or written out as a text report. Load replaces the entries,
 * ReportLines reads them into plain lines, and WriteAndOpenReport puts such lines into a file, so
 * a report takes the three in that order. PeriodRange stands apart and works on calendar days
 * alone. The opener is the one piece of state outside the object and is shared by the whole
 * process.
 */
#include "gui/database/common/DBItemHistory.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"

#include "platform/i18n/Translate.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryFile>
#include <QUrl>

#include <cmath>

namespace {

TDBItemHistory::TOpener& Opener()
{
    // Constructed on the first call, so it is ready whatever the order in which other static
    // objects are set up. SetOpener assigns through the returned reference.
    static TDBItemHistory::TOpener sOpener;
    return sOpener;
}

QString Padded(const QString& iText, int iWidth)
{
    // leftJustified does not truncate here: a text longer than the width stays whole and pushes
    // the rest of its line to the right.
    return iText.leftJustified(iWidth, u' ');
}

QString Labelled(const char* iCaption, const QString& iValue)
{
    // The colon goes in before the padding, so values line up behind captions of up to 14
    // characters: "Title:" is filled to 15, then one space follows.
    return Padded(_(iCaption) + u':', 15) + u' ' + iValue;
}

QString Row(
    const QString& iDay, const QString& iStart, const QString& iDuration, const QString& iStudio)
{
    return Padded(iDay, 30) + u' ' + Padded(iStart, 15) + u' ' + Padded(iDuration, 20) + u' '
        + iStudio;
}

QDate QuarterStart(const QDate& iDay)
{
    // The integer division finds the quarter: August gives (8 - 1) / 3 = 2, then 2 * 3 + 1 = 7, so
    // 1 July.
    return QDate(iDay.year(), (iDay.month() - 1) / 3 * 3 + 1, 1);
}

} // namespace

std::pair<QDate, QDate> PeriodRange(
    TDBHistoryPeriod iPeriod, const QDate& iToday, const std::pair<QDate, QDate>& iCurrent)
{
    const auto week = [](const QDate& iDay) {
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Wednesday goes back 2 days and a
        // Sunday 6.
        const QDate monday = iDay.addDays(1 - iDay.dayOfWeek());
        return std::pair(monday, monday.addDays(6));
    };
    const auto month = [](const QDate& iDay) {
        const QDate first(iDay.year(), iDay.month(), 1);
        // The day before the next month's first, which takes care of month lengths and leap years:
        // 1 February 2024 gives 1 March, then 29 February.
        return std::pair(first, first.addMonths(1).addDays(-1));
    };
    const auto quarter = [](const QDate& iDay) {
        const QDate first = QuarterStart(iDay);
        return std::pair(first, first.addMonths(3).addDays(-1));
    };
    const auto year = [](const QDate& iDay) {
        return std::pair(QDate(iDay.year(), 1, 1), QDate(iDay.year(), 12, 31));
    };
    switch (iPeriod) {
    case hpToday:
        return { iToday, iToday };
    case hpThisWeek:
        return week(iToday);
    case hpThisMonth:
        return month(iToday);
    case hpThisQuarter:
        return quarter(iToday);
    case hpThisYear:
        return year(iToday);
    case hpYesterday:
        return { iToday.addDays(-1), iToday.addDays(-1) };
    case hpLastWeek:
        return week(iToday.addDays(-7));
    case hpLastMonth:
        // addMonths falls back to the last day of a shorter month, so 31 March gives the end of
        // February and not a day in March again. The quarter and year cases below rely on the
        // same.
        return month(iToday.addMonths(-1));
    case hpLastQuarter:
        return quarter(iToday.addMonths(-3));
    case hpLastYear:
        return year(iToday.addMonths(-12));
    case hpAll:
    case hpCustom:
        break;
    }
    return iCurrent;
}

void TDBItemHistory::SetOpener(TOpener iOpener)
{
    Opener() = std::move(iOpener);
}

void TDBItemHistory::Load(const Ref<IPersistentStorage>& iAnswer)
{
    // Cleared before the answer is examined, so an unusable answer leaves an empty list and not
    // the plays loaded earlier.
    fEntries.clear();
    if (!iAnswer || iAnswer->GetType() != ptArray)
        return;
    const Ref<IPersistentArray> plays = iAnswer->AsArray();
    for (int i = 0; i < plays->GetCount(); ++i) {
        const Ref<IPersistentStorage> play = plays->GetItem(i);
        // Elements that are no objects are skipped, so an entry's index can be lower than its
        // index in the answer.
        if (!play || play->GetType() != ptObject)
            continue;
        const Ref<IPersistentObject> object = play->AsObject();
        TDBHistoryEntry entry;
        entry.Time = ISO8601ToDateTime(object->FindString(QStringLiteral("Time"), {}), 0);
        entry.Duration = object->FindNumber(QStringLiteral("Duration"), 0);
        entry.Studio = object->FindString(QStringLiteral("Studio"), {});
        entry.ListenersStart
            = static_cast<int>(object->FindInteger(QStringLiteral("ListenersStart"), 0));
        entry.ListenersStop
            = static_cast<int>(object->FindInteger(QStringLiteral("ListenersStop"), 0));
        fEntries.push_back(entry);
    }
}

QString TDBItemHistory::CellText(const TDBHistoryEntry& iEntry, TDBHistoryColumn iColumn)
{
    switch (iColumn) {
    case hcDateTime:
        return FormatDateTime(QStringLiteral("ddddd tt"), iEntry.Time);
    case hcDuration:
        // A duration of 0, which is also what a missing field reads as, shows an empty cell; the
        // report prints "?" for it.
        return iEntry.Duration > 0
            ? FormatTimeValue(QStringLiteral("hh:n!n:ss.zzz"), true, iEntry.Duration)
            : QString();
    case hcStudio:
        return iEntry.Studio;
    case hcListenersStart:
        return QString::number(iEntry.ListenersStart);
    case hcListenersStop:
        return QString::number(iEntry.ListenersStop);
    }
    return {};
}

int TDBItemHistory::Compare(
    const TDBHistoryEntry& iA, const TDBHistoryEntry& iB, TDBHistoryColumn iColumn)
{
    // Comparing instead of subtracting serves doubles and integers alike: a difference of 0.2
    // seconds would become 0 as an int, and a difference of large integers could overflow.
    const auto order = [](auto iX, auto iY) { return iX < iY ? -1 : (iY < iX ? 1 : 0); };
    switch (iColumn) {
    case hcDateTime:
        return order(iA.Time, iB.Time);
    case hcDuration:
        return order(iA.Duration, iB.Duration);
    case hcStudio:
        // Compares by character codes, not by the rules of a language, so "Z" sorts before "a".
        return QString::compare(iA.Studio, iB.Studio, Qt::CaseSensitive);
    case hcListenersStart:
        return order(iA.ListenersStart, iB.ListenersStart);
    case hcListenersStop:
        return order(iA.ListenersStop, iB.ListenersStop);
    }
    return 0;
}

QStringList TDBItemHistory::ReportLines(const QString& iItemID, const QString& iArtist,
    const QString& iTitle, bool iAll, const QDate& iFirst, const QDate& iLast) const
{
    QStringList lines;
    lines << Labelled("ID", iItemID) << Labelled("Artist", iArtist) << Labelled("Title", iTitle)
          << QString();
    lines << Labelled("Period",
        iAll ? _("Entire period")
             : _("%1 to %2")
                   .arg(FormatDateTime(QStringLiteral("ddddd"), DateFromQDate(iFirst)),
                       FormatDateTime(QStringLiteral("ddddd"), DateFromQDate(iLast))))
          << QString() << QString();
    lines << Row(_("Day"), _("Start Time"), _("On Air Duration"), _("Studio")) << QString();
    int plays = 0;
    double total = 0;
    for (const TDBHistoryEntry& entry : fEntries) {
        // The time of day is dropped before the comparison, so both bounds are inclusive: a play
        // at 23:30 on iLast still counts.
        const QDate day = DateTimeToQDate(entry.Time);
        if (!iAll && (day < iFirst || day > iLast))
            continue;
        lines << Row(FormatDateTime(QStringLiteral("ddddd (dddd)"), entry.Time),
            FormatDateTime(QStringLiteral("tt"), entry.Time),
            entry.Duration > 0 ? FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, entry.Duration)
                               : QStringLiteral("?"),
            entry.Studio);
        ++plays;
        // A play without a duration counts as a play but adds no time: 180, 0 and 200 seconds give
        // 3 plays and 380 seconds.
        if (entry.Duration > 0)
            total += entry.Duration;
    }
    // Rounded once, after summing, so that fractions are not lost play by play: three plays of
    // 10.4 seconds make 31, where rounding each would make 30.
    const double wholeSeconds = std::round(total);
    const QString clock
        = FormatDuration(QStringLiteral("hh:nn:ss"), SecondsToDateTime(wholeSeconds));
    // Above one day the number of whole days is put in front of the clock; the cast cuts off the
    // fraction, so 90061 seconds give 1.
    lines << QString() << QString() << Labelled("Total plays", QString::number(plays))
          << Labelled("Total duration",
                 wholeSeconds > kSecondsPerDay
                     ? QStringLiteral("%1 %2, %3")
                           .arg(static_cast<long long>(wholeSeconds / kSecondsPerDay))
                           .arg(_("days"), clock)
                     : clock);
    return lines;
}

QString TDBItemHistory::WriteAndOpenReport(const QStringList& iLines)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/logexport-XXXXXX.txt"));
    // The file has to outlive this object, which is destroyed on return, while the program showing
    // the report may read it only later.
    file.setAutoRemove(false);
    if (!file.open())
        throw Exception(_("Cannot write the report: %1").arg(file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray text = (iLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // A short write and a failing flush both raise, so data still in the buffer cannot fail
    // unnoticed, as on a full disk, before the report is opened.
    if (file.write(text) != text.size() || !file.flush())
        throw Exception(_("Cannot write the report: %1").arg(file.errorString()));
    const QString name = file.fileName();
    file.close();
    if (Opener())
        Opener()(name);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(name));
    return name;
}
