#pragma once

// The template assignment table: one template reference per condition, weekday
// (Monday 1 ... Sunday 7) and hour, and the rule that picks the template of an hour. A
// special day beats week cycles, cycles of more weeks beat those of fewer, week cycles
// beat the n-th weekday of the month, which beats odd/even ISO week, which beats the
// default.
//
// Week cycles count whole weeks from a reference date (a Monday). Dates before it count
// with floor division, so the cycle runs on unbroken backwards: the week before the
// reference week is the last week of every cycle, never a negative remainder.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <QString>

#include <array>

class IPersistentArray;
template <class T> class Ref;

enum TDBTemplateAssignmentCondition {
    tacDefault,
    tacEvenWeekNumber,
    tacOddWeekNumber,
    tacWeekday1,
    tacWeekday2,
    tacWeekday3,
    tacWeekday4,
    tacWeekday5,
    tacWeek1of2,
    tacWeek2of2,
    tacWeek1of3,
    tacWeek2of3,
    tacWeek3of3,
    tacWeek1of4,
    tacWeek2of4,
    tacWeek3of4,
    tacWeek4of4,
    tacWeek1of5,
    tacWeek2of5,
    tacWeek3of5,
    tacWeek4of5,
    tacWeek5of5,
    tacWeek1of6,
    tacWeek2of6,
    tacWeek3of6,
    tacWeek4of6,
    tacWeek5of6,
    tacWeek6of6,
    tacSpecial
};
using TDBTemplateAssignmentConditions = TSet<TDBTemplateAssignmentCondition>;
template <> const TEnumTypeInfo& EnumTypeInfo<TDBTemplateAssignmentCondition>();

inline constexpr int kAssignmentConditionCount = tacSpecial + 1;

// The three kinds of templates, each with a table of its own; keys "Hour", "Music",
// "Transitions", captions "Hour Templates" ...
enum TDBTemplateKind { tkHour, tkMusic, tkTransitions };
template <> const TEnumTypeInfo& EnumTypeInfo<TDBTemplateKind>();
inline constexpr int kTemplateKindCount = tkTransitions + 1;
// The kind's part of the template resource paths: "hour", "music", "transitions".
QString TemplateKindPath(TDBTemplateKind iKind);

// Cells by condition, weekday 1..7 (index 0..6) and hour 0..23; empty for none.
struct TAssignmentArray {
    std::array<QString, kAssignmentConditionCount * 7 * 24> Cells;

    QString& At(TDBTemplateAssignmentCondition iCondition, int iWeekday, int iHour)
    {
        return Cells[(static_cast<std::size_t>(iCondition) * 7 + (iWeekday - 1)) * 24 + iHour];
    }
};

// Records {"Condition", "Day", "Hour", "Template"}; a missing or unknown condition is
// "Default"; records outside day 1..7 or hour 0..23 are skipped; later records win.
void LoadTemplateAssignment(const Ref<IPersistentArray>& iRecords, TAssignmentArray& oTable);
// Every non-empty cell, by condition, day and hour.
Ref<IPersistentArray> SaveTemplateAssignment(TAssignmentArray& iTable);

// The conditions that hold on a date (date-time numbers; the time of day is ignored).
TDBTemplateAssignmentConditions GetTemplateAssignmentConditions(
    double iReferenceDate, double iDate);

// The reference date of the week cycles from the database's "WeekReference" text
// ("yyyy-mm-dd"): 2017-01-02 when it is missing or no date.
double TemplateWeekReference(const QString& iValue);

// The template of the hour of iDateTime, empty when no condition gives one.
QString GetAssignedTemplate(
    TAssignmentArray& iTable, bool iSpecial, double iReferenceDate, double iDateTime);
