#pragma once

// TLoudnessMeter: the loudness of a whole signal after EBU R128: integrated loudness
// (gated 400 ms blocks every 100 ms), loudness range (gated 3 s windows every 100 ms,
// the 10th to the 95th percentile), sample peak and true peak (TTruePeakMeter).
//
// The signal is K-weighted per channel (a high shelf and a high pass, in double
// precision); channel weights: 1 for left, right and centre, 0 for the fourth channel
// of six or more (the LFE), 1.41 for the surround channels, and 2 for a mono signal,
// which counts as the same signal on two channels (dual mono).
//
// Threads: one object belongs to one analysis at a time.

#include "audio/TruePeakMeter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TLoudnessMeter {
public:
    TLoudnessMeter(std::uint32_t iRate, std::uint32_t iChannels);

    // iFrames frames of interleaved samples.
    void AddFrames(const float* iSamples, std::size_t iFrames);

    // LUFS; -infinity when no block passes the gates (silence, or shorter than 400 ms).
    double IntegratedLoudness() const;
    // LU; 0 when fewer than two windows pass the gates.
    double LoudnessRange() const;
    // Linear, over every channel.
    double SamplePeak() const { return fSamplePeak; }
    double TruePeak() const;

private:
    struct TBiquad {
        double B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
    };
    struct TChannelState {
        double Weight = 1;
        // Two biquads in direct form I: the last two inputs and outputs of each.
        double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0, Z1 = 0, Z2 = 0;
        double Sum = 0;
    };

    // Ends a 100 ms part: its weighted energy sum joins the list.
    void EndPart();
    // The mean energies of the windows of iParts parts, one per part from the iParts-th on.
    std::vector<double> Windows(std::size_t iParts) const;

    std::uint32_t fChannels;
    std::size_t fFramesPerPart;
    TBiquad fShelf;
    TBiquad fHighPass;
    std::vector<TChannelState> fState;
    std::size_t fPartFrames = 0;
    // The weighted sums of squares of the K-weighted samples of every whole 100 ms part.
    std::vector<double> fParts;
    double fSamplePeak = 0;
    TTruePeakMeter fTruePeak;
};
