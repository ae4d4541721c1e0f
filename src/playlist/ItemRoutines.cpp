/*
 * Works out texts, hook items and ramp countdowns from an item's markers. The countdown functions
 * share RampRemaining, whose negative result means "not ahead", and SourcePosition, which supplies
 * the starting point when the caller has a source rather than a position. CreateHookItem gets its
 * settings through ReadHookSetting and changes only a clone, never the item passed in. Marker
 * positions and countdowns are in seconds.
 */
#include "playlist/ItemRoutines.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/ModuleListIntf.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "scripting/intf/ScriptingModuleIntf.h"

#include <algorithm>

namespace {

// The order here is the order of the countdowns in a joined text.
constexpr TCuePositionType kRamps[] = { ptRamp1, ptRamp2, ptRamp3 };

// iFirst and iSecond are the two texts in display order; iTitle and iArtist say which is which.
// Only an empty artist drops the separator: an empty title still leaves " - " next to the artist.
QString TitleAndArtist(
    const QString& iFirst, const QString& iSecond, const QString& iTitle, const QString& iArtist)
{
    return iArtist.isEmpty() ? iTitle : iFirst + QStringLiteral(" - ") + iSecond;
}

// Runs from the last index down, so that a deletion does not shift the entries still to be
// visited. A null list is accepted.
void DeleteAll(const Ref<IBaseList>& iList)
{
    if (iList)
        for (std::int32_t i = iList->GetCount() - 1; i >= 0; --i)
            iList->Delete(i);
}

// A ramp's remaining time from iPosition, or a negative value when it is not ahead.
double RampRemaining(
    const TCuePositions& iPositions, TCuePositionType iRamp, double iDisplayEnd, double iPosition)
{
    const double ramp = iPositions[iRamp];
    // A marker at 0 counts as not set, and one exactly at the position counts as passed.
    if (ramp <= 0 || ramp <= iPosition)
        return -1;
    // With cue-in 5, ramp 20 and display end 15, position 10 gives 15 - 10 = 5. At position 17 the
    // ramp itself is still ahead, but 15 - 17 = -2, so it counts as passed as well. A ramp at 3
    // seen from position 1 is raised to the cue-in and gives 4.
    return std::max(iPositions[ptCueIn], std::min(ramp, iDisplayEnd)) - iPosition;
}

double SourcePosition(const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource)
{
    // Without a source, or with one that is not cueable, there is no usable position and the
    // countdown starts at the effective cue-in.
    if (iSource && iSource->IsCueable())
        return iSource->GetPosition();
    return iItem->GetEffectiveCuePosition(ptCueIn);
}

} // namespace

QString GetItemTitleArtist(const Ref<IPlaylistItem>& iItem)
{
    const QString title = iItem->GetTitle();
    const QString artist = iItem->GetArtist();
    return TitleAndArtist(title, artist, title, artist);
}

QString GetItemArtistTitle(const Ref<IPlaylistItem>& iItem)
{
    const QString title = iItem->GetTitle();
    const QString artist = iItem->GetArtist();
    return TitleAndArtist(artist, title, title, artist);
}

std::int32_t ReadHookSetting(
    const Ref<IConfiguration>& iConfig, const QString& iKey, std::int32_t iDefault)
{
    // The other settings code relies on this: an instance without a configuration still gets
    // usable defaults.
    if (!iConfig)
        return iDefault;
    const QString category = QStringLiteral("Quorvane");
    const QString section = QStringLiteral("Options");
    // Earlier versions of the Hooks page wrote the fades under names of their own.
    QString earlier;
    if (iKey == QLatin1String("DefaultFadeIn"))
        earlier = QStringLiteral("DefaultHookFadeIn");
    else if (iKey == QLatin1String("DefaultFadeOut"))
        earlier = QStringLiteral("DefaultHookFadeOut");
    // The older name is read first and its value becomes the default for the current name, so the
    // current one wins when both exist. With only "DefaultHookFadeIn" = 300 stored, asking for
    // "DefaultFadeIn" gives 300; with neither, it gives iDefault.
    const std::int32_t fallback
        = earlier.isEmpty() ? iDefault : iConfig->ReadInteger(category, section, earlier, iDefault);
    return iConfig->ReadInteger(category, section, iKey, fallback);
}

Ref<IPlaylistItem> CreateHookItem(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
{
    // Tested before anything is cloned, so a refusal leaves nothing half made.
    if (!iItem->IsCueable())
        throw EMessage(QStringLiteral("The item %1 is not cueable for this operation.")
                           .arg(iItem->GetTitle()));
    const Ref<IConfiguration> config = iInstance->GetConfig();
    auto option = [&config](const char* iKey, std::int32_t iDefault) {
        return ReadHookSetting(config, QLatin1String(iKey), iDefault);
    };
    const double start = option("DefaultHookStart", 60);
    const double length = option("DefaultHookDuration", 10);
    // The fades are stored in milliseconds but the markers are in seconds: 500 becomes 0.5. Start
    // and length above are already in seconds.
    const double fadeIn = option("DefaultFadeIn", 500) / 1000.0;
    const double fadeOut = option("DefaultFadeOut", 1000) / 1000.0;

    const Ref<IPlaylistItem> hook = Supports<IPlaylistItem>(iItem->Clone());
    // Read from the original item, since the loop below sets every marker of the clone to 0.
    const double hookIn = iItem->GetCuePosition(ptHookIn);
    const double hookFade = iItem->GetCuePosition(ptHookFade);
    const double hookOut = iItem->GetCuePosition(ptHookOut);
    hook->SetDatabase(QString());
    hook->SetDatabaseID(QString());
    // Volume points and cue data belong to the full-length item, so both lists are emptied on the
    // clone.
    DeleteAll(Ref<IBaseList>(hook->GetCueData()));
    hook->SetItemType(pitUnknown);
    DeleteAll(Ref<IBaseList>(hook->GetVolumeEnvelope()));
    // Clears all markers, including the hook markers themselves; the four set at the end are the
    // only ones the hook keeps.
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        hook->SetCuePosition(static_cast<TCuePositionType>(i), 0);
    hook->SetPadding(0);
    hook->SetTitle(QStringLiteral("[HOOK] %1").arg(iItem->GetTitle()));

    double cueIn = 0, fade = 0, cueOut = 0;
    // A marker at 0 counts as missing. With a fade-out of 1 s and a length of 10 s: in 30 and fade
    // 38 give an out of 39; in 30 and out 45 give a fade at 44; in 30 alone gives 30, 40 and 41.
    // Without a hook-in the other two markers are ignored and the default start of 60 gives 60, 70
    // and 71.
    if (hookIn != 0 && hookFade != 0 && hookOut != 0) {
        cueIn = hookIn, fade = hookFade, cueOut = hookOut;
    } else if (hookIn != 0 && hookFade != 0) {
        cueIn = hookIn, fade = hookFade, cueOut = hookFade + fadeOut;
    } else if (hookIn != 0 && hookOut != 0) {
        cueIn = hookIn, fade = hookOut - fadeOut, cueOut = hookOut;
    } else if (hookIn == 0) {
        cueIn = start, fade = start + length, cueOut = start + length + fadeOut;
    } else {
        cueIn = hookIn, fade = hookIn + length, cueOut = hookIn + length + fadeOut;
    }
    hook->SetCuePosition(ptCueIn, cueIn);
    hook->SetCuePosition(ptFadeOut, fade);
    hook->SetCuePosition(ptCueOut, cueOut);
    // The fade-in marker lies ahead of the cue-in by the fade time: a cue-in of 60 with 0.5 s
    // gives 59.5.
    hook->SetCuePosition(ptFadeIn, cueIn - fadeIn);
    return hook;
}

QString FormatRampTimesValue(const Ref<IPlaylistItem>& iItem, bool iNextOnly,
    const QString& iFormat, const QString& iSeparator, double iPosition, double& oSeconds)
{
    // Set before any return, so the caller reads 0 when no ramp is ahead.
    oSeconds = 0;
    const TCuePositions positions = iItem->GetEffectiveCuePositions();
    const double displayEnd = iItem->GetEffectiveDisplayEnd();
    QStringList texts;
    // Ramps that pass the test are above 0, so -1 can stand for "none found yet".
    double nearest = -1;
    double nearestRemaining = 0;
    for (const TCuePositionType ramp : kRamps) {
        const double remaining = RampRemaining(positions, ramp, displayEnd, iPosition);
        if (remaining < 0)
            continue;
        if (iNextOnly) {
            // Compared by marker position, not by time left, because two ramps beyond the display
            // end have the same time left. On equal positions the lower-numbered ramp stays.
            if (nearest < 0 || positions[ramp] < nearest) {
                nearest = positions[ramp];
                nearestRemaining = remaining;
            }
        } else {
            texts += FormatDuration(iFormat, SecondsToDateTime(remaining));
            // Ramps need not be in rising order, so the largest is kept: 10, 20 and 15 seconds
            // left give 20.
            oSeconds = std::max(oSeconds, remaining);
        }
    }
    if (!iNextOnly)
        return texts.join(iSeparator);
    if (nearest < 0)
        return {};
    oSeconds = nearestRemaining;
    return FormatDuration(iFormat, SecondsToDateTime(nearestRemaining));
}

// For callers that want the text only; the seconds are dropped.
QString FormatRampTimesAt(const Ref<IPlaylistItem>& iItem, bool iNextOnly, const QString& iFormat,
    const QString& iSeparator, double iPosition)
{
    double seconds = 0;
    return FormatRampTimesValue(iItem, iNextOnly, iFormat, iSeparator, iPosition, seconds);
}

QString FormatRampTimesForSource(const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource,
    bool iNextOnly, const QString& iFormat, const QString& iSeparator, double& oSeconds)
{
    return FormatRampTimesValue(
        iItem, iNextOnly, iFormat, iSeparator, SourcePosition(iItem, iSource), oSeconds);
}

QString FormatRampTimesEx(const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource,
    const QString& iFormat, const QString& iSeparator, bool iShowPassed, bool iTrim, bool iNextOnly)
{
    // Tested first, so even with iShowPassed such an item shows no zeros.
    if (!iItem->IsCueable())
        return {};
    const double position = SourcePosition(iItem, iSource);
    const TCuePositions positions = iItem->GetEffectiveCuePositions();
    const double displayEnd = iItem->GetEffectiveDisplayEnd();
    // Formatted once with the same format and trimming as the real countdowns, so a passed ramp
    // looks like the others.
    const QString zero = FormatTimeValue(iFormat, iTrim, 0);
    if (iNextOnly) {
        double nearest = -1;
        double nearestRemaining = 0;
        for (const TCuePositionType ramp : kRamps) {
            const double remaining = RampRemaining(positions, ramp, displayEnd, position);
            // The same choice as in FormatRampTimesValue; keep the two in step.
            if (remaining >= 0 && (nearest < 0 || positions[ramp] < nearest)) {
                nearest = positions[ramp];
                nearestRemaining = remaining;
            }
        }
        if (nearest >= 0)
            return FormatTimeValue(iFormat, iTrim, nearestRemaining);
        return iShowPassed ? zero : QString();
    }
    QStringList texts;
    for (const TCuePositionType ramp : kRamps) {
        const double remaining = RampRemaining(positions, ramp, displayEnd, position);
        if (remaining >= 0)
            texts += FormatTimeValue(iFormat, iTrim, remaining);
        else if (iShowPassed)
            texts += zero;
    }
    return texts.join(iSeparator);
}

void RunScript(
    const Ref<IInstanceData>& iInstance, const QString& iFilename, const QString& iParameters)
{
    // Looked up on each call, so no module reference is kept between scripts.
    const Ref<IScriptingModule> scripting
        = Supports<IScriptingModule>(iInstance->GetModules()->Find(IScriptingModule::IID, true));
    if (!scripting)
        throw Exception(QStringLiteral("Module not found"));
    // The empty reference tells the module that there is no current playlist.
    scripting->RunScript(iFilename, iParameters, Ref<IPlaylist>());
}

bool IsBlacklisted(const Ref<IPlaylist>& iBlacklist, const Ref<IPlaylistItem>& iItem)
{
    // The null test comes first, so Contains is called only on a real list.
    return iBlacklist && iBlacklist->Contains(Ref<IInterface>(iItem));
}
