#pragma once

// TReportRequest: what the report page asks the play-log route for: the report type, the
// reporting period (an unchecked day is an open end) and the filters; turned into the
// request's parameters in the order the route is sent them, each only when it applies.
// Any thread.

#include "db/intf/PlayLogReportTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

class IStrings;

struct TReportRequest {
    TReportType Type = rtLog;
    bool HasFirstDay = false;
    TDateTime FirstDay = 0;
    bool HasLastDay = false;
    TDateTime LastDay = 0;
    // Empty: no filter. The artist is sent as typed (blanks included).
    QString Item;
    QString Artist;
    QString ItemType;

    // "type", "firstday", "lastday" ("yyyy-mm-dd"), "item", "artist", "itemtype".
    Ref<IStrings> Parameters() const;
    // The period's length in days, the last day included; 0 unless both days are set.
    double PeriodDays() const;
};
