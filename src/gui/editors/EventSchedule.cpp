/*
 * Parses the six pattern texts into number sets, picks the simplest date choice and time choice
 * that fit them, and turns the choices back into texts. Read does the first half; after that a
 * setter changes one choice or control and reruns UpdateDateTexts or UpdateTimeTexts, which
 * rebuild their own three fields of fTexts. WriteTo then copies the texts and the year into the
 * event. The date and time halves never touch each other's state.
 */
#include "gui/editors/EventSchedule.h"

#include "app/EventListIntf.h"

#include "core/QuorvaneTypes.h"

namespace {

// Bit i stands for the value i itself, both ends included, so months use bits 1 to 12 and leave
// bit 0 clear, while hours start at bit 0.
TSetOfByte EventRange(int iFirst, int iLast)
{
    TSetOfByte set;
    for (int i = iFirst; i <= iLast; ++i)
        set.set(static_cast<std::size_t>(i));
    return set;
}

const TSetOfByte& AllMonths()
{
    static const TSetOfByte sSet = EventRange(1, 12);
    return sSet;
}
const TSetOfByte& AllDays()
{
    static const TSetOfByte sSet = EventRange(1, 31);
    return sSet;
}
const TSetOfByte& AllWeekdays()
{
    static const TSetOfByte sSet = EventRange(1, 7);
    return sSet;
}
const TSetOfByte& AllHours()
{
    static const TSetOfByte sSet = EventRange(0, 23);
    return sSet;
}
const TSetOfByte& AllSixty()
{
    static const TSetOfByte sSet = EventRange(0, 59);
    return sSet;
}

bool IsSingle(const TSetOfByte& iSet)
{
    return iSet.count() == 1;
}

// Takes the lowest member, which is the only one just when IsSingle holds, so callers test that
// first.
int OnlyMember(const TSetOfByte& iSet)
{
    return SetOfByteMin(iSet);
}

} // namespace

TEventSchedule::TEventSchedule()
    : fDate(QDate::currentDate())
    , fTime(QTime::currentTime())
{
}

TEventSchedule TEventSchedule::Read(
    std::int32_t iYear, const TEventScheduleTexts& iTexts, const QDate& iToday, const QTime& iNow)
{
    TEventSchedule s;
    s.fDate = iToday;
    // Drops the milliseconds, since the pattern goes no finer than seconds.
    s.fTime = QTime(iNow.hour(), iNow.minute(), iNow.second());
    const TSetOfByte month = StringToSetOfByte(iTexts.Month, AllMonths());
    const TSetOfByte day = StringToSetOfByte(iTexts.Day, AllDays());
    const TSetOfByte weekday = StringToSetOfByte(iTexts.Weekday, AllWeekdays());
    const TSetOfByte hour = StringToSetOfByte(iTexts.Hour, AllHours());
    const TSetOfByte minute = StringToSetOfByte(iTexts.Minute, AllSixty());
    const TSetOfByte second = StringToSetOfByte(iTexts.Second, AllSixty());

    s.fTexts.Day = SetOfByteToString(day);
    s.fTexts.Month = SetOfByteToString(month);
    s.fTexts.Weekday = SetOfByteToString(weekday);
    // Weekdays can be boxes only if day and month leave nothing out. With both full, the weekday
    // set {1, 3} ticks boxes 0 and 2; a full weekday set is "each day" instead.
    const bool wholeDays = day == AllDays() && month == AllMonths();
    if (wholeDays && weekday == AllWeekdays()) {
        s.fDateChoice = edcEachDay;
    } else if (wholeDays) {
        s.fDateChoice = edcEachWeekday;
        for (int i = 0; i < 7; ++i)
            s.fWeekdays[static_cast<std::size_t>(i)]
                = weekday.test(static_cast<std::size_t>(i + 1));
    } else if (IsSingle(day) && IsSingle(month) && iYear > 0
        && QDate::isValid(iYear, OnlyMember(month), OnlyMember(day))) {
        // A single date needs its year; one that no calendar has stays the user's own.
        s.fDateChoice = edcOnceOn;
        s.fDate = QDate(iYear, OnlyMember(month), OnlyMember(day));
    } else {
        s.fDateChoice = edcUserDefined;
    }
    // Has to follow the choice and its controls, as it writes from them. Under edcUserDefined it
    // changes nothing, so the texts set above from the parsed sets remain.
    s.UpdateDateTexts();

    s.fTexts.Hour = SetOfByteToString(hour);
    s.fTexts.Minute = SetOfByteToString(minute);
    s.fTexts.Second = SetOfByteToString(second);
    // Only the hour decides here: minutes {0, 30} with all hours still count as "each hour". The
    // two fields must be filled before UpdateTimeTexts, which copies them back over the minute and
    // second texts.
    if (hour == AllHours()) {
        s.fTimeChoice = etcEachHour;
        s.fEachMinute = s.fTexts.Minute;
        s.fEachSecond = s.fTexts.Second;
    } else if (IsSingle(hour) && IsSingle(minute) && IsSingle(second)) {
        s.fTimeChoice = etcOnceAt;
        s.fTime = QTime(OnlyMember(hour), OnlyMember(minute), OnlyMember(second));
    } else {
        s.fTimeChoice = etcUserDefined;
    }
    s.UpdateTimeTexts();
    return s;
}

TEventSchedule TEventSchedule::ReadEvent(
    const Ref<IEventListItem>& iEvent, const QDate& iToday, const QTime& iNow)
{
    // No event reads the same as one with year 0 and six empty texts.
    if (!iEvent)
        return Read(0, {}, iToday, iNow);
    return Read(iEvent->GetYear(),
        { iEvent->GetMonth(), iEvent->GetDay(), iEvent->GetWeekday(), iEvent->GetHour(),
            iEvent->GetMinute(), iEvent->GetSecond() },
        iToday, iNow);
}

// Switching to edcUserDefined keeps the texts of the choice before it as a start: after "once on"
// 5 March they are "5", "3" and "1-7".
void TEventSchedule::SetDateChoice(TEventDateChoice iValue)
{
    fDateChoice = iValue;
    UpdateDateTexts();
}

// A tick is remembered under every choice but reaches the weekday text only under edcEachWeekday.
// An index outside 0 to 6 is ignored.
void TEventSchedule::SetWeekday(int iIndex, bool iChecked)
{
    if (iIndex < 0 || iIndex >= 7)
        return;
    fWeekdays[static_cast<std::size_t>(iIndex)] = iChecked;
    UpdateDateTexts();
}

// An invalid date leaves the former one in place, so fDate can always be written as day and month
// numbers once it has been valid.
void TEventSchedule::SetDate(const QDate& iValue)
{
    if (iValue.isValid())
        fDate = iValue;
    UpdateDateTexts();
}

void TEventSchedule::SetTimeChoice(TEventTimeChoice iValue)
{
    fTimeChoice = iValue;
    UpdateTimeTexts();
}

void TEventSchedule::SetTime(const QTime& iValue)
{
    if (iValue.isValid())
        fTime = QTime(iValue.hour(), iValue.minute(), iValue.second());
    UpdateTimeTexts();
}

// The value lasts only under etcEachHour; under the other two choices UpdateTimeTexts at once
// overwrites it with the current minute text.
void TEventSchedule::SetEachMinute(const QString& iValue)
{
    fEachMinute = iValue;
    UpdateTimeTexts();
}

void TEventSchedule::SetEachSecond(const QString& iValue)
{
    fEachSecond = iValue;
    UpdateTimeTexts();
}

// Ignored under the other choices, whose texts are derived. No update is needed afterwards, unlike
// in SetUserTimeTexts, where UpdateTimeTexts carries the minute and second over to the "each hour"
// fields.
void TEventSchedule::SetUserDateTexts(
    const QString& iDay, const QString& iMonth, const QString& iWeekday)
{
    if (fDateChoice != edcUserDefined)
        return;
    fTexts.Day = iDay;
    fTexts.Month = iMonth;
    fTexts.Weekday = iWeekday;
}

void TEventSchedule::SetUserTimeTexts(
    const QString& iHour, const QString& iMinute, const QString& iSecond)
{
    if (fTimeChoice != etcUserDefined)
        return;
    fTexts.Hour = iHour;
    fTexts.Minute = iMinute;
    fTexts.Second = iSecond;
    UpdateTimeTexts();
}

void TEventSchedule::UpdateDateTexts()
{
    switch (fDateChoice) {
    case edcEachDay:
        fTexts.Day = QStringLiteral("1-31");
        fTexts.Month = QStringLiteral("1-12");
        fTexts.Weekday = QStringLiteral("1-7");
        break;
    case edcEachWeekday: {
        fTexts.Day = QStringLiteral("1-31");
        fTexts.Month = QStringLiteral("1-12");
        TSetOfByte days;
        // Box 0 (Monday) becomes weekday 1, box 6 becomes 7, the reverse of the shift in Read.
        for (int i = 0; i < 7; ++i)
            if (fWeekdays[static_cast<std::size_t>(i)])
                days.set(static_cast<std::size_t>(i + 1));
        fTexts.Weekday = SetOfByteToString(days);
        break;
    }
    case edcOnceOn:
        fTexts.Day = QString::number(fDate.day());
        fTexts.Month = QString::number(fDate.month());
        fTexts.Weekday = QStringLiteral("1-7");
        break;
    case edcUserDefined:
        break;
    }
}

void TEventSchedule::UpdateTimeTexts()
{
    switch (fTimeChoice) {
    case etcEachHour:
        fTexts.Hour = QStringLiteral("0-23");
        fTexts.Minute = fEachMinute;
        fTexts.Second = fEachSecond;
        break;
    case etcOnceAt:
        fTexts.Hour = QString::number(fTime.hour());
        fTexts.Minute = QString::number(fTime.minute());
        fTexts.Second = QString::number(fTime.second());
        // Carries minute and second over for a later switch: "once at" 14:30:00 turned into "each
        // hour" gives hour "0-23", minute "30", second "0".
        fEachMinute = fTexts.Minute;
        fEachSecond = fTexts.Second;
        break;
    case etcUserDefined:
        fEachMinute = fTexts.Minute;
        fEachSecond = fTexts.Second;
        break;
    }
}

void TEventSchedule::WriteTo(const Ref<IEventListItem>& iEvent) const
{
    if (!iEvent)
        return;
    // Goes through Year() because fDate holds a date under every choice, and its year counts only
    // for "once on".
    iEvent->SetYear(Year());
    iEvent->SetMonth(fTexts.Month);
    iEvent->SetDay(fTexts.Day);
    iEvent->SetWeekday(fTexts.Weekday);
    iEvent->SetHour(fTexts.Hour);
    iEvent->SetMinute(fTexts.Minute);
    iEvent->SetSecond(fTexts.Second);
}
