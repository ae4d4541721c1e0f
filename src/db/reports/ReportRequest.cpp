/*
 * Turns the page's choices into request parameters, cutting days to whole dates and leaving out an
 * open end or an empty filter.
 */
#include "db/reports/ReportRequest.h"

#include "core/StringsIntf.h"

#include <cmath>

Ref<IStrings> TReportRequest::Parameters() const
{
    Ref<IStrings> p = CreateStrings();
    p->AddValue(QStringLiteral("type"), ReportTypeKey(Type));
    if (HasFirstDay)
        p->AddValue(QStringLiteral("firstday"), DateToISO8601(std::floor(FirstDay)));
    if (HasLastDay)
        p->AddValue(QStringLiteral("lastday"), DateToISO8601(std::floor(LastDay)));
    if (!Item.isEmpty())
        p->AddValue(QStringLiteral("item"), Item);
    if (!Artist.isEmpty())
        p->AddValue(QStringLiteral("artist"), Artist);
    if (!ItemType.isEmpty())
        p->AddValue(QStringLiteral("itemtype"), ItemType);
    return p;
}

double TReportRequest::PeriodDays() const
{
    if (!HasFirstDay || !HasLastDay)
        return 0;
    // Both ends count, so a period that starts and ends on one day gives 1, even when the two
    // times of day differ.
    return std::floor(LastDay) - std::floor(FirstDay) + 1;
}
