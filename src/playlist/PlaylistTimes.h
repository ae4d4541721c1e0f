#pragma once

// Placing a time of day, or the minutes and seconds of an hour, nearest to a reference:
// the occurrence within 12 hours (half an hour) of it; one exactly that far ahead wins
// over the one that far behind.

#include "core/DateTimeRoutines.h"

TDateTime NearestDailyTime(TDateTime iTimeOfDay, TDateTime iReference);
TDateTime NearestHourlyTime(TDateTime iTime, TDateTime iReference);
