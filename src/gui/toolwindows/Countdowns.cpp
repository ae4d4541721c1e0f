/*
 * Works out the remaining times that the countdowns show. Date-times count in days, so a
 * difference is scaled to seconds, rounded by CeilSeconds and scaled back. The two lookups turn a
 * source's negative "none" into an empty optional.
 */
#include "gui/toolwindows/Countdowns.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "app/EventListIntf.h"

#include <cmath>

namespace {

// Seconds rounded up, with what the floating point of a date-time leaves near a whole
// second taken as that second.
double CeilSeconds(double iSeconds)
{
    const double rounded = std::round(iSeconds);
    // 59.0000000001 stays 59 rather than jumping to 60, while 58.2 becomes 59.
    return std::abs(iSeconds - rounded) < 1e-6 ? rounded : std::ceil(iSeconds);
}

} // namespace

TDateTime HourCountdownValue(TDateTime iNow)
{
    const double hours = iNow * 24.0;
    // At 10:59:59 this is 3599/3600, which leaves 1 second.
    const double passed = hours - std::floor(hours);
    return CeilSeconds((1.0 - passed) * 3600.0) / kSecondsPerDay;
}

TDateTime RemainingUntil(TDateTime iTarget, TDateTime iNow)
{
    return CeilSeconds((iTarget - iNow) * kSecondsPerDay) / kSecondsPerDay;
}

std::optional<TDateTime> NextFixedTime(const std::vector<Ref<IPlaylist>>& iPlaylists)
{
    std::optional<TDateTime> best;
    for (const Ref<IPlaylist>& playlist : iPlaylists) {
        if (!playlist)
            continue;
        const TDateTime t = playlist->GetNextFixedTime();
        // The strict comparison keeps the earlier list entry when two times are equal.
        if (t >= 0 && (!best || t < *best))
            best = t;
    }
    return best;
}

std::optional<TDateTime> NextEventTime(const Ref<IEventList>& iEvents)
{
    if (!iEvents)
        return std::nullopt;
    const TDateTime t = iEvents->GetNextExecution();
    if (t == -1)
        return std::nullopt;
    return t;
}
