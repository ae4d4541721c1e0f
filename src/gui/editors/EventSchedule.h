#pragma once

// TEventSchedule: an event's date and time pattern as the event editor offers it. The six
// texts of the pattern (month, day, weekday, hour, minute, second) and the year are read
// into simple choices: each day, each of some weekdays, once on a date, or a pattern of the
// user's own for the date; each hour at a minute and second, once at a time, or the user's
// own for the time. A change of a choice or of its controls writes the texts again, so
// the texts are always what OK stores; texts typed under "user defined" are kept as typed.
//
// Pure values: any thread.

#include "core/Interface.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <cstdint>

class IEventListItem;

enum TEventDateChoice { edcEachDay, edcEachWeekday, edcOnceOn, edcUserDefined };
enum TEventTimeChoice { etcEachHour, etcOnceAt, etcUserDefined };

struct TEventScheduleTexts {
    QString Month;
    QString Day;
    QString Weekday;
    QString Hour;
    QString Minute;
    QString Second;
    bool operator==(const TEventScheduleTexts&) const = default;
};

class TEventSchedule {
public:
    TEventSchedule();

    // The choices an event's pattern opens with; iToday is the date of "once, on" when the
    // pattern is no single date, iNow the time of "once, at" when it is no single time.
    static TEventSchedule Read(std::int32_t iYear, const TEventScheduleTexts& iTexts,
        const QDate& iToday, const QTime& iNow);
    static TEventSchedule ReadEvent(
        const Ref<IEventListItem>& iEvent, const QDate& iToday, const QTime& iNow);

    TEventDateChoice DateChoice() const { return fDateChoice; }
    TEventTimeChoice TimeChoice() const { return fTimeChoice; }
    // Monday (0) ... Sunday (6), the boxes of "each".
    const std::array<bool, 7>& Weekdays() const { return fWeekdays; }
    const QDate& Date() const { return fDate; }
    const QTime& Time() const { return fTime; }
    // The minute and second fields of "each hour, at".
    const QString& EachMinute() const { return fEachMinute; }
    const QString& EachSecond() const { return fEachSecond; }
    const TEventScheduleTexts& Texts() const { return fTexts; }
    // The year OK stores: the date's year for "once, on", else 0 (every year).
    std::int32_t Year() const { return fDateChoice == edcOnceOn ? fDate.year() : 0; }

    // Each setter brings the texts in line with the choice.
    void SetDateChoice(TEventDateChoice iValue);
    void SetWeekday(int iIndex, bool iChecked);
    void SetDate(const QDate& iValue);
    void SetTimeChoice(TEventTimeChoice iValue);
    void SetTime(const QTime& iValue);
    void SetEachMinute(const QString& iValue);
    void SetEachSecond(const QString& iValue);
    // The texts typed under "user defined" (only the fields of that choice's group count).
    void SetUserDateTexts(const QString& iDay, const QString& iMonth, const QString& iWeekday);
    void SetUserTimeTexts(const QString& iHour, const QString& iMinute, const QString& iSecond);

    // Writes year, the six texts of the pattern into the event (inside the caller's update).
    void WriteTo(const Ref<IEventListItem>& iEvent) const;

private:
    void UpdateDateTexts();
    void UpdateTimeTexts();

    TEventDateChoice fDateChoice = edcEachDay;
    TEventTimeChoice fTimeChoice = etcEachHour;
    std::array<bool, 7> fWeekdays {};
    QDate fDate;
    QTime fTime;
    QString fEachMinute;
    QString fEachSecond;
    TEventScheduleTexts fTexts;
};
