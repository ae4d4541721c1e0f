#pragma once

// Computations on the effective cue positions of an item (stored positions resolved
// against the duration): the sanitized set, in which every position that lies outside
// the audio, before the cue-in or after the cue-out counts as not set, and the point at
// which the audio becomes silent.

#include "core/QuorvaneTypes.h"

class IInstanceData;
template <class T> class Ref;

// The stored positions resolved against the duration: a negative value counts from the
// end and is raised to its minimum when it lies before the start (0; 0.001 for the
// start-next, fade-out, fade-end and cue-out, so that they stay set).
TCuePositions ResolveCuePositions(const TCuePositions& iStored, double iDuration);
// Every value below 0, above the duration or not a number is 0; then every value but the cue-in
// that lies before the cue-in; then, with a cue-out, every value but the cue-out after it.
TCuePositions SanitizeCuePositions(const TCuePositions& iPositions, double iDuration);
// Where the audio becomes silent, from the effective positions, the duration and the
// item's fade duration (0: the instance's default), with the instance's fade options.
double CalcFadeEnd(const Ref<IInstanceData>& iInstance, const TCuePositions& iPositions,
    double iDuration, double iFadeDuration);

// Where playback of an item with these effective positions ends: its cue-out, its start
// of the next item or else its fade-out, whichever comes first, within its duration.
// The four positions that count are taken as SanitizeCuePositions leaves them, without
// sanitizing the others: the time calculation asks this of every place on every pass.
double CuePlaybackEnd(const TCuePositions& iEffective, double iDuration);
// How long playback lasts: from the later of the cue-in and the preroll to that end (0 at
// least).
double CuePlaybackDuration(const TCuePositions& iEffective, double iDuration);
