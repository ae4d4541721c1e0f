#pragma once

// The arithmetic of the countdown screen objects. Every remaining time is rounded up to
// the whole second, so a countdown reaches zero at its target and not a second early.
// Plain functions; the playlists and the event list take their own locks.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <optional>
#include <vector>

class IEventList;
class IPlaylist;

// The seconds left to the top of the hour at iNow as a date-time value: 3600 during the
// first second of an hour, 1 from 10:59:59 on.
TDateTime HourCountdownValue(TDateTime iNow);
// The whole seconds from iNow to iTarget, rounded up, as a date-time value.
TDateTime RemainingUntil(TDateTime iTarget, TDateTime iNow);
// The earliest next fixed time of the playlists that have one (in list order, the first
// of equal ones).
std::optional<TDateTime> NextFixedTime(const std::vector<Ref<IPlaylist>>& iPlaylists);
// The event list's next execution; none without a list or an event.
std::optional<TDateTime> NextEventTime(const Ref<IEventList>& iEvents);
