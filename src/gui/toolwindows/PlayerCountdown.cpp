/*
 * Turns the state of the active players into one countdown text of the chosen type. Text walks the
 * players under a read lock each, skips those without a cueable source and a playable item, and
 * reduces the rest to a single result. Ramp and EOF warning have their own rules inside the loop
 * and leave it early; the other types compute a value in seconds and keep the largest. The
 * formatting follows after the loop.
 */
#include "gui/toolwindows/PlayerCountdown.h"

#include "playout/PlayerControlIntf.h"

#include "audio/intf/AudioSourceIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DateTimeRoutines.h"

#include <algorithm>

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerCountdownType>()
{
    static const TEnumTypeInfo kInfo {
        "TPlayerCountdownType",
        "pct",
        { "pctRemain", "pctElapsed", "pctDuration", "pctRamp", "pctEOF", "pctOutro" },
        { "Remaining time", "Elapsed time", "Duration", "Remaining ramp", "EOF warning",
            "Remaining time to outro" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerCountdownOption>()
{
    static const TEnumTypeInfo kInfo {
        "TPlayerCountdownOption",
        "pco",
        { "pcoNearestRamp", "pcoEOFWarningAfterEffectiveEnd", "pcoOnlyMostRecentPlayer" },
        { "Show only nearest ramp", "Show EOF warning after effective end",
            "Only consider the most recently started player" },
        {},
    };
    return kInfo;
}

namespace {

// Holds a player's read lock for one pass of the loop, so the many continue statements all release
// it. It keeps a bare pointer: the caller's reference must outlive it, and the player must not be
// null.
class TReadLock {
public:
    explicit TReadLock(IPlayerControl* iPlayer)
        : fPlayer(iPlayer)
    {
        fPlayer->BeginRead();
    }
    ~TReadLock() { fPlayer->EndRead(); }
    TReadLock(const TReadLock&) = delete;
    TReadLock& operator=(const TReadLock&) = delete;

private:
    IPlayerControl* fPlayer;
};

} // namespace

QString TPlayerCountdown::Text(const std::vector<Ref<IPlayerControl>>& iActivePlayers) const
{
    if (iActivePlayers.empty())
        return {};
    // The option simply takes index 0, so the caller has to put the most recently started player
    // first. If that one is unusable, no other takes its place.
    const std::size_t count = Options.Contains(pcoOnlyMostRecentPlayer) ? 1 : iActivePlayers.size();
    QString text;
    double best = 0;
    bool pastEnd = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Ref<IPlayerControl>& player = iActivePlayers[i];
        if (!player)
            continue;
        TReadLock lock(player.get());
        const Ref<IAudioSource> source = player->GetSource();
        const Ref<IPlaylistItem> playerItem = player->GetItem();
        if (!source || !source->IsCueable() || !playerItem || !playerItem->IsPlayable()
            || !playerItem->IsCueable())
            continue;
        const Ref<IPlaylistItem> item = source->GetItem();
        if (!item)
            continue;
        const double pos = source->GetPosition();
        const TPlayerState state = player->GetState();
        const bool playing = state == psPlaying || state == psFading;
        double value = 0;
        switch (Type) {
        case pctRamp:
            if (playing) {
                double seconds = 0;
                const QString ramp = FormatRampTimesForSource(item, source,
                    Options.Contains(pcoNearestRamp), TimeFormat, RampSeparator, seconds);
                // The ramp text belonging to the largest number of seconds wins. As best starts at
                // 0, a ramp with no time left gives no text.
                if (seconds > best) {
                    best = seconds;
                    text = ramp;
                }
            }
            continue;
        case pctEOF: {
            const double warning = player->GetEOFWarning();
            if (!playing || warning <= 0)
                continue;
            const double end = item->GetEffectiveDisplayEnd();
            // With an end at 200 and a warning of 10 seconds, position 185 gives nothing, 195
            // gives 5 seconds left, and 201 sets pastEnd if the option is on. At exactly 200 the
            // rest is 0 and nothing is shown.
            if (pos > end - warning) {
                if (pos > end)
                    pastEnd = pastEnd || Options.Contains(pcoEOFWarningAfterEffectiveEnd);
                else
                    best = std::max(best, end - pos);
            }
            continue;
        }
        case pctRemain:
            value = std::max(0.0, item->GetEffectiveDisplayEnd() - pos);
            break;
        case pctElapsed:
            // Before the cue-in point the difference is negative and counts as 0.
            value = std::max(0.0, pos - item->GetEffectiveCuePosition(ptCueIn));
            break;
        case pctDuration:
            value = item->GetEffectiveDisplayDuration();
            break;
        case pctOutro: {
            const double outro = item->GetEffectiveCuePosition(ptOutro);
            // An outro at 180 and a position of 150 give 30. Without an outro, or once it is
            // reached, the value is 0.
            value = outro > 0 && pos < outro ? std::max(0.0, outro - pos) : 0;
            break;
        }
        }
        // With 12 seconds left on one player and 45 on another, 45 is shown.
        if (value >= best)
            best = value;
    }
    switch (Type) {
    case pctRamp:
        return text;
    case pctEOF:
        // Time left on one player takes precedence over "EOF" from another that is past its end.
        if (best > 0)
            return FormatTimeValue(TimeFormat, true, best);
        return pastEnd ? QStringLiteral("EOF") : QString();
    default:
        // If all players were skipped, best is still 0 and is formatted as a zero time; the empty
        // text is kept for an empty player list.
        return FormatTimeValue(TimeFormat, true, best);
    }
}
