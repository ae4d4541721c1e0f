/*
 * Turns stored cue positions into usable ones and derives the fade and playback ends from them.
 * Positions are resolved against the duration first; the other functions expect that form, in
 * which 0 means not set. CalcFadeEnd works on a fully sanitized copy, while CuePlaybackEnd applies
 * the same limits to just the values it needs.
 */
#include "playlist/CuePositionRoutines.h"

#include "core/InstanceDataIntf.h"

#include <algorithm>

TCuePositions ResolveCuePositions(const TCuePositions& iStored, double iDuration)
{
    TCuePositions result = iStored;
    for (int i = 0; i < kCuePositionTypeCount; ++i) {
        const auto type = static_cast<TCuePositionType>(i);
        if (result[type] >= 0)
            continue;
        const bool keepsSet
            = type == ptStartNext || type == ptFadeOut || type == ptFadeEnd || type == ptCueOut;
        // With a duration of 180, a stored -5 becomes 175. A stored -200 would be -20: a fade-out
        // is raised to 0.001 and still counts as set, a cue-in becomes 0.
        result[type] = std::max(result[type] + iDuration, keepsSet ? 0.001 : 0.0);
    }
    return result;
}

TCuePositions SanitizeCuePositions(const TCuePositions& iPositions, double iDuration)
{
    TCuePositions result = iPositions;
    // The range check has to come first: a cue-in of 500 in an item of 180 seconds would otherwise
    // clear the other positions in the next step.
    for (double& value : result.Positions)
        if (!(value >= 0 && value <= iDuration)) // also a position that is no number
            value = 0;
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        if (i != ptCueIn && result.Positions[i] < result[ptCueIn])
            result.Positions[i] = 0;
    // A cue-out before the cue-in is already 0 here, so it no longer clears anything.
    if (const double cueOut = result[ptCueOut]; cueOut > 0)
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            if (i != ptCueOut && result.Positions[i] > cueOut)
                result.Positions[i] = 0;
    return result;
}

double CalcFadeEnd(const Ref<IInstanceData>& iInstance, const TCuePositions& iPositions,
    double iDuration, double iFadeDuration)
{
    const TCuePositions s = SanitizeCuePositions(iPositions, iDuration);
    const double fadeOut = s[ptFadeOut];
    const double cueOut = s[ptCueOut];
    if (fadeOut <= 0)
        return cueOut > 0 ? cueOut : iDuration;
    // A fade end counts only when it lies after the fade-out; it then takes precedence over the
    // option and the fade duration.
    if (s[ptFadeEnd] > fadeOut) {
        const double result = std::min(s[ptFadeEnd], iDuration);
        return cueOut > 0 ? std::min(result, cueOut) : result;
    }
    const TGlobalOptions options = iInstance ? iInstance->GetOptions() : TGlobalOptions();
    if (options.Contains(goFadeOutToCueOut) && fadeOut < cueOut)
        return cueOut;
    double fade = iFadeDuration;
    if (fade <= 0)
        fade = iInstance ? iInstance->GetDefaultFadeDuration() : 0;
    // With fade-out 170, fade 5, duration 180 and cue-out 173, the fade would end at 175 and is
    // cut to 173.
    double result = std::min(fadeOut + fade, iDuration);
    if (cueOut > 0)
        result = fadeOut >= cueOut ? fadeOut : std::min(result, cueOut);
    return result;
}

double CuePlaybackEnd(const TCuePositions& iEffective, double iDuration)
{
    // Outside the item (or no number), before the cue-in, after the cue-out: unset.
    auto inItem
        = [iDuration](double iValue) { return iValue >= 0 && iValue <= iDuration ? iValue : 0.0; };
    const double cueIn = inItem(iEffective[ptCueIn]);
    auto afterCueIn = [&](double iValue) {
        const double value = inItem(iValue);
        return value < cueIn ? 0.0 : value;
    };
    const double cueOut = afterCueIn(iEffective[ptCueOut]);
    auto beforeCueOut = [&](double iValue) {
        const double value = afterCueIn(iValue);
        return cueOut > 0 && value > cueOut ? 0.0 : value;
    };
    const double startNext = beforeCueOut(iEffective[ptStartNext]);
    const double fadeOut = beforeCueOut(iEffective[ptFadeOut]);
    double result = iDuration;
    if (cueOut > 0)
        result = std::min(result, cueOut);
    // A start-next that is set decides even when the fade-out is earlier: start-next 175 and
    // fade-out 170 in 180 seconds give 175.
    if (startNext > 0)
        result = std::min(result, startNext);
    else if (fadeOut > 0)
        result = std::min(result, fadeOut);
    return result;
}

double CuePlaybackDuration(const TCuePositions& iEffective, double iDuration)
{
    return std::max(0.0,
        CuePlaybackEnd(iEffective, iDuration)
            - std::max(iEffective[ptCueIn], iEffective[ptPreroll]));
}
