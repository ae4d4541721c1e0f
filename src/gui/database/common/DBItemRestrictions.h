#pragma once

// TDBItemRestrictions: when the scheduler may use a library item at one station, without
// widgets: the hours of the week (Monday first, hours 0 to 23; all allowed unless
// restricted) and the date-times before and after which it must not be used. It reads and
// writes the object of "/items/<ID>/restrictions": "Hours" (up to 168 characters "0" or
// "1"; hours the text does not reach are allowed), "NotBefore" and "NotAfter"
// ("yyyy-mm-ddThh:nn:ss"); each is null when it restricts nothing. The clicks of the hour
// grid are here too. Main thread only.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"
#include "core/TextRoutines.h"

class IPersistentObject;
class IPersistentStorage;

struct TDBItemRestrictions {
    TWeekdayHourFilter Hours = AllAllowed();
    bool HasNotBefore = false;
    TDateTime NotBefore = 0;
    bool HasNotAfter = false;
    TDateTime NotAfter = 0;

    static TWeekdayHourFilter AllAllowed();
    // A date-time missing, unreadable or not after 0 restricts nothing.
    static TDBItemRestrictions FromAnswer(const Ref<IPersistentStorage>& iAnswer);
    Ref<IPersistentObject> Document() const;

    // iDay 0 (Monday) to 6, iHour 0 to 23; out of range changes nothing.
    void ToggleHour(int iDay, int iHour);
    // The hour's row: forbidden on every day when it is allowed on all of them, else
    // allowed on all; with iOnly, this hour alone stays allowed on every day.
    void ClickHourRow(int iHour, bool iOnly);
    // The day's column: all forbidden when all 24 hours are allowed, else all allowed.
    void ClickDay(int iDay);
    // The same for the whole week.
    void ClickWeek();
};
