/*
 * Converts an item's scheduling limits between the server's object and a weekday-by-hour grid with
 * two optional dates, and applies the clicks on that grid. FromAnswer and Document are
 * counterparts: a date that is not set leaves as null and is read back as no limit. The click
 * methods change Hours alone; without iOnly, the row, column and week clicks forbid their cells if
 * all are allowed and otherwise allow them all.
 */
#include "gui/database/common/DBItemRestrictions.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"

#include <algorithm>

namespace {

const QString kHours = QStringLiteral("Hours");
const QString kNotBefore = QStringLiteral("NotBefore");
const QString kNotAfter = QStringLiteral("NotAfter");

bool ValidHour(int iHour)
{
    return iHour >= 0 && iHour < 24;
}

bool ValidDay(int iDay)
{
    return iDay >= 0 && iDay < 7;
}

void ReadDate(
    const Ref<IPersistentObject>& iObject, const QString& iName, bool& oHas, TDateTime& oValue)
{
    const TDateTime value = ISO8601ToDateTime(iObject->FindString(iName, QString()), 0);
    // The value 0 stands for no date, so the flag and the value are set together and cannot
    // disagree.
    oHas = value > 0;
    oValue = oHas ? value : 0;
}

} // namespace

TWeekdayHourFilter TDBItemRestrictions::AllAllowed()
{
    TWeekdayHourFilter all;
    for (THourFilter& day : all)
        day.fill(true);
    return all;
}

TDBItemRestrictions TDBItemRestrictions::FromAnswer(const Ref<IPersistentStorage>& iAnswer)
{
    TDBItemRestrictions result;
    // The defaults of the structure allow every hour and set no date, so an unusable answer
    // restricts nothing.
    if (!iAnswer || iAnswer->GetType() != ptObject)
        return result;
    const Ref<IPersistentObject> object = iAnswer->AsObject();
    result.Hours = StrToWeekdayHourFilter(object->FindString(kHours, QString()), true);
    ReadDate(object, kNotBefore, result.HasNotBefore, result.NotBefore);
    ReadDate(object, kNotAfter, result.HasNotAfter, result.NotAfter);
    return result;
}

Ref<IPersistentObject> TDBItemRestrictions::Document() const
{
    Ref<IPersistentObject> document = CreatePersistentObject();
    const QString hours = WeekdayHourFilterToStr(Hours, true);
    // Each of the three keys is written in every case, as null where nothing is restricted, so a
    // limit that was lifted is stated and not merely left out.
    if (hours.isEmpty())
        document->SetNull(kHours);
    else
        document->SetString(kHours, hours);
    const std::pair<const QString*, std::pair<bool, TDateTime>> dates[]
        = { { &kNotBefore, { HasNotBefore, NotBefore } },
              { &kNotAfter, { HasNotAfter, NotAfter } } };
    for (const auto& [name, date] : dates)
        if (date.first)
            document->SetString(*name, DateTimeToISO8601(date.second));
        else
            document->SetNull(*name);
    return document;
}

void TDBItemRestrictions::ToggleHour(int iDay, int iHour)
{
    // The check has to precede the casts: -1 as std::size_t would be a huge index.
    if (ValidDay(iDay) && ValidHour(iHour))
        Hours[std::size_t(iDay)][std::size_t(iHour)]
            = !Hours[std::size_t(iDay)][std::size_t(iHour)];
}

void TDBItemRestrictions::ClickHourRow(int iHour, bool iOnly)
{
    if (!ValidHour(iHour))
        return;
    if (iOnly) {
        // Overwrites the whole grid: hour 9 leaves 7 of the 168 cells allowed, and earlier
        // settings of the other hours are gone.
        for (THourFilter& day : Hours)
            for (int h = 0; h < 24; ++h)
                day[std::size_t(h)] = h == iHour;
        return;
    }
    // Determined before any cell changes. An hour allowed on 6 of 7 days is first allowed on all,
    // and only the next click forbids it.
    const bool all = std::all_of(Hours.begin(), Hours.end(),
        [&](const THourFilter& iDay) { return iDay[std::size_t(iHour)]; });
    for (THourFilter& day : Hours)
        day[std::size_t(iHour)] = !all;
}

void TDBItemRestrictions::ClickDay(int iDay)
{
    if (!ValidDay(iDay))
        return;
    THourFilter& day = Hours[std::size_t(iDay)];
    const bool all = std::all_of(day.begin(), day.end(), [](bool iAllowed) { return iAllowed; });
    day.fill(!all);
}

void TDBItemRestrictions::ClickWeek()
{
    // A single forbidden hour among the 168 makes this false, so the click allows the full week.
    const bool all = Hours == AllAllowed();
    for (THourFilter& day : Hours)
        day.fill(!all);
}
