/*
 * Converts a playlist item's stored values to the ones the page shows and back, through a plain
 * struct and without keeping state. Load and Save mirror each other; Save asks the item itself
 * again whether it is playable and cueable instead of relying on the flags in the struct.
 */
#include "gui/editors/PlaybackPagePresenter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMSecsPerDay = 86400000.0;

} // namespace

TPlaybackPageValues TPlaybackPagePresenter::Load(const Ref<IPlaylistItem>& iItem)
{
    TPlaybackPageValues values;
    if (!iItem)
        return values;
    values.Timing = iItem->GetTiming();
    // Keeps only the part within a day: 2.25 gives 0.25, which becomes 21,600,000 ms (06:00). A
    // fraction that rounds up to a full 86,400,000 is held at 86,399,999, the last millisecond of
    // the day.
    const double fraction = iItem->GetFixTime() - std::floor(iItem->GetFixTime());
    values.FixTimeMs
        = static_cast<int>(std::min(std::round(fraction * kMSecsPerDay), kMSecsPerDay - 1));
    values.Options = iItem->GetOptions();
    values.Hourly = values.Options.Contains(pioHourlyFixTime);
    values.Options.Exclude(pioHourlyFixTime);
    const std::int32_t frame = iItem->GetFixTimeFrame();
    values.FixTimeFrame = frame < 1 ? QString() : QString::number(frame);
    values.Playable = iItem->IsPlayable();
    values.Cueable = values.Playable && iItem->IsCueable();
    if (values.Playable) {
        values.FadeDurationMs = static_cast<int>(std::lround(iItem->GetFadeDuration() * 1000));
        values.Amplification = iItem->GetAmplification();
    }
    if (values.Cueable) {
        values.Tempo = iItem->GetTempo();
        values.Pitch = iItem->GetPitch();
    }
    return values;
}

void TPlaybackPagePresenter::Save(
    const TPlaybackPageValues& iValues, const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return;
    iItem->SetTiming(iValues.Timing);
    iItem->SetFixTime(iValues.FixTimeMs / kMSecsPerDay);
    iItem->SetFixTimeFrame(iValues.FixTimeFrame.toInt());
    TPlaylistItemOptions options = iValues.Options;
    // Hourly alone decides the flag, even if the options passed in still contain it.
    options.Exclude(pioHourlyFixTime);
    if (iValues.Hourly)
        options.Include(pioHourlyFixTime);
    if (iItem->IsPlayable()) {
        iItem->SetFadeDuration(iValues.FadeDurationMs / 1000.0);
        if (iItem->IsCueable()) {
            iItem->SetTempo(iValues.Tempo);
            iItem->SetPitch(iValues.Pitch);
        }
    }
    iItem->SetOptions(options);
}
