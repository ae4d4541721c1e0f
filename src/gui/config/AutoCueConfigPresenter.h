#pragma once

// TAutoCueConfigPresenter: the automatic cue settings of new items (main configuration,
// section "AutoCue"): cue in, fade out and cue out, each on or off with its threshold in
// dB, and the longest time between fade out and cue out, which is off when it is 0. Read
// when made, written by Save only, in that order; a length that is switched off is
// written as 0. Main thread only.

#include "core/Interface.h"

#include <cstdint>

class IInstanceData;

struct TAutoCueConfigValues {
    bool CueInEnabled = true;
    std::int32_t CueInThreshold = -200;
    bool FadeOutEnabled = true;
    std::int32_t FadeOutThreshold = -20;
    bool CueOutEnabled = true;
    std::int32_t CueOutThreshold = -200;
    bool MaxFadeLengthEnabled = false;
    std::int32_t MaxFadeLength = 0; // seconds
};

class TAutoCueConfigPresenter {
public:
    explicit TAutoCueConfigPresenter(const Ref<IInstanceData>& iInstance);

    TAutoCueConfigValues Values;
    void Save();

private:
    Ref<IInstanceData> fInstance;
};
