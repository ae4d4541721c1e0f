/*
 * Works on a table that holds a week grid of template IDs for each assignment condition. Load and
 * save convert between the table and a flat array of records, one per filled cell. For a lookup,
 * GetAssignedTemplate asks GetTemplateAssignmentConditions which conditions hold on the date and
 * takes the filled cell of the highest one. The numeric order of the conditions is thus their
 * priority, and the arithmetic in WeekOf relies on that order too.
 */
#include "db/intf/TemplateAssignment.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"

#include <QDate>

#include <cmath>

template <> const TEnumTypeInfo& EnumTypeInfo<TDBTemplateAssignmentCondition>()
{
    static const TEnumTypeInfo kInfo = [] {
        TEnumTypeInfo info { "TDBTemplateAssignmentCondition", "tac",
            { "tacDefault", "tacEvenWeekNumber", "tacOddWeekNumber" },
            { "Default", "Even week", "Odd week", "1st in month", "2nd in month", "3rd in month",
                "4th in month", "5th in month" },
            {} };
        // Only names are added here, as the captions "1st in month" to "5th in month" already
        // stand in the initializer. Both lists must end up equally long, 29 entries, and in enum
        // order.
        for (int n = 1; n <= 5; ++n)
            info.Names.append(QStringLiteral("tacWeekday%1").arg(n));
        for (int of = 2; of <= 6; ++of)
            for (int n = 1; n <= of; ++n) {
                info.Names.append(QStringLiteral("tacWeek%1of%2").arg(n).arg(of));
                info.Captions.append(QStringLiteral("Week %1 of %2").arg(n).arg(of));
            }
        info.Names.append(QStringLiteral("tacSpecial"));
        info.Captions.append(QStringLiteral("Special"));
        return info;
    }();
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TDBTemplateKind>()
{
    static const TEnumTypeInfo kInfo { "TDBTemplateKind", "tk",
        { "tkHour", "tkMusic", "tkTransitions" },
        { "Hour Templates", "Music Templates", "Transition Templates" }, {} };
    return kInfo;
}

QString TemplateKindPath(TDBTemplateKind iKind)
{
    return TEnum<TDBTemplateKind>::ToKey(iKind).toLower();
}

double TemplateWeekReference(const QString& iValue)
{
    const QDate week = QDate::fromString(iValue, QStringLiteral("yyyy-MM-dd"));
    // 2017-01-02 is a Monday, so without a valid date the counted weeks start on Mondays.
    return week.isValid() ? EncodeDateTime(week.year(), week.month(), week.day())
                          : EncodeDateTime(2017, 1, 2);
}

namespace {

// Floor division: the remainder is never negative.
qint64 FloorDiv(qint64 iA, qint64 iB)
{
    const qint64 q = iA / iB;
    // C++ division rounds towards zero, so an inexact quotient with unlike signs is one too high:
    // -1 / 7 gives 0 and becomes -1.
    return (iA % iB != 0 && (iA < 0) != (iB < 0)) ? q - 1 : q;
}

qint64 FloorMod(qint64 iA, qint64 iB)
{
    return iA - FloorDiv(iA, iB) * iB;
}

// The first condition of the "Week1ofN" run.
TDBTemplateAssignmentCondition WeekOf(int iN, int iOf)
{
    // Each "of N" run has N members, so the shorter runs are skipped first: week 3 of 4 passes 2 +
    // 3 members and adds 2 more, landing seven after tacWeek1of2.
    int first = tacWeek1of2;
    for (int of = 2; of < iOf; ++of)
        first += of;
    return static_cast<TDBTemplateAssignmentCondition>(first + iN - 1);
}

} // namespace

void LoadTemplateAssignment(const Ref<IPersistentArray>& iRecords, TAssignmentArray& oTable)
{
    for (QString& cell : oTable.Cells)
        cell.clear();
    if (!iRecords)
        return;
    for (int i = 0; i < iRecords->GetCount(); ++i) {
        Ref<IPersistentObject> r = iRecords->GetItem(i)->AsObject();
        if (!r)
            continue;
        const auto condition = TEnum<TDBTemplateAssignmentCondition>::FromKey(
            r->FindString(QStringLiteral("Condition"), QString()), tacDefault);
        // The defaults lie outside the valid ranges, so a record without a day or hour is skipped.
        // Hour 0 is valid, hence -1.
        const qint64 day = r->FindInteger(QStringLiteral("Day"), 0);
        const qint64 hour = r->FindInteger(QStringLiteral("Hour"), -1);
        if (day < 1 || day > 7 || hour < 0 || hour > 23)
            continue;
        oTable.At(condition, int(day), int(hour))
            = r->FindString(QStringLiteral("Template"), QString());
    }
}

Ref<IPersistentArray> SaveTemplateAssignment(TAssignmentArray& iTable)
{
    Ref<IPersistentArray> r = CreatePersistentArray();
    for (int c = 0; c < kAssignmentConditionCount; ++c)
        for (int day = 1; day <= 7; ++day)
            for (int hour = 0; hour < 24; ++hour) {
                const auto condition = static_cast<TDBTemplateAssignmentCondition>(c);
                const QString& cell = iTable.At(condition, day, hour);
                if (cell.isEmpty())
                    continue;
                Ref<IPersistentObject> o = r->AddObject();
                o->SetString(QStringLiteral("Condition"),
                    TEnum<TDBTemplateAssignmentCondition>::ToKey(condition));
                o->SetNumber(QStringLiteral("Day"), day);
                o->SetNumber(QStringLiteral("Hour"), hour);
                o->SetString(QStringLiteral("Template"), cell);
            }
    return r;
}

TDBTemplateAssignmentConditions GetTemplateAssignmentConditions(double iReferenceDate, double iDate)
{
    TDBTemplateAssignmentConditions r { tacDefault };
    const QDate date = DateTimeToQDate(iDate);
    r.Include(ISOWeekNumber(std::floor(iDate)) % 2 == 1 ? tacOddWeekNumber : tacEvenWeekNumber);
    // Days 1 to 7 give tacWeekday1; day 15 gives 14 / 7 = 2, the third such weekday of the month.
    r.Include(static_cast<TDBTemplateAssignmentCondition>(tacWeekday1 + (date.day() - 1) / 7));
    const qint64 days = DateTimeToQDate(iReferenceDate).daysTo(date);
    // Dates before the reference count backwards: one day before is week -1, which becomes week 2
    // of 2 and 6 of 6. Sixteen days after is week 2, which becomes 1 of 2 and 3 of 3.
    const qint64 weeks = FloorDiv(days, 7);
    for (int of = 2; of <= 6; ++of)
        r.Include(WeekOf(int(FloorMod(weeks, of)) + 1, of));
    return r;
}

QString GetAssignedTemplate(
    TAssignmentArray& iTable, bool iSpecial, double iReferenceDate, double iDateTime)
{
    const QDateTime when = DateTimeToQDateTime(iDateTime);
    const int weekday = when.date().dayOfWeek();
    const int hour = when.time().hour();
    TDBTemplateAssignmentConditions conditions
        = GetTemplateAssignmentConditions(iReferenceDate, iDateTime);
    if (iSpecial)
        conditions.Include(tacSpecial);
    // Goes from the highest condition down, so tacSpecial wins and tacDefault comes last. A
    // condition that holds but has an empty cell passes the choice on to the next lower one.
    for (int c = tacSpecial; c >= tacDefault; --c) {
        const auto condition = static_cast<TDBTemplateAssignmentCondition>(c);
        if (conditions.Contains(condition) && !iTable.At(condition, weekday, hour).isEmpty())
            return iTable.At(condition, weekday, hour);
    }
    return QString();
}
