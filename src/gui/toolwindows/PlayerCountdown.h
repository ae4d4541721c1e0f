#pragma once

// What the player countdown shows of the active players: the remaining, elapsed or full
// time, the remaining ramp, the EOF warning or the time to the outro of the players'
// items, the largest over the players considered (all active players, or only the most
// recently started). Each player is read under its read lock. Main thread (the window's
// timer), though nothing here needs it.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"
#include "core/Interface.h"

#include <QString>

#include <vector>

class IPlayerControl;

enum TPlayerCountdownType : std::uint8_t {
    pctRemain,
    pctElapsed,
    pctDuration,
    pctRamp,
    pctEOF,
    pctOutro,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerCountdownType>();
using TPlayerCountdownTypes = TSet<TPlayerCountdownType>;

enum TPlayerCountdownOption : std::uint8_t {
    pcoNearestRamp,
    pcoEOFWarningAfterEffectiveEnd,
    pcoOnlyMostRecentPlayer,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerCountdownOption>();
using TPlayerCountdownOptions = TSet<TPlayerCountdownOption>;

struct TPlayerCountdown {
    TPlayerCountdownType Type = pctRemain;
    TPlayerCountdownOptions Options { pcoEOFWarningAfterEffectiveEnd };
    QString TimeFormat = QStringLiteral("nn:ss");
    QString RampSeparator = QStringLiteral("/");

    // Empty when no player is active; for the remaining, elapsed, full and outro times
    // the formatted zero when players are active but none qualifies; "EOF" past the
    // effective end of an EOF countdown with pcoEOFWarningAfterEffectiveEnd.
    QString Text(const std::vector<Ref<IPlayerControl>>& iActivePlayers) const;
};
