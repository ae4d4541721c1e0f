#pragma once

// TTruePeakMeter: the largest magnitude of a signal between its samples (the true peak),
// measured on the signal oversampled by a polyphase windowed-sinc interpolator: four
// times below 96 kHz, twice below 192 kHz, not at all above. Phase 0 of the interpolator
// is the sample itself, so the true peak is never below the sample peak.
//
// The interpolator runs only where it can raise the peak found so far: a stretch whose
// samples are all too small for any interpolated value to reach it (the bound of the
// filter's gain) is skipped. The loops run on vectors as wide as the registers of the
// widest instruction set the processor has (16 outputs on AVX-512, 8 on AVX2, 4 on the
// baseline).
//
// Threads: one object belongs to one analysis at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

class TTruePeakMeter {
public:
    // The taps of one interpolator phase.
    static constexpr int kTaps = 32;

    TTruePeakMeter(std::uint32_t iRate, std::uint32_t iChannels);

    // iFrames frames of interleaved samples.
    void AddFrames(const float* iSamples, std::size_t iFrames);
    // Linear; 0 before any sample.
    double TruePeak() const;
    std::uint32_t Factor() const { return fFactor; }

private:
    void AddChannel(std::uint32_t iChannel, const float* iSamples, std::size_t iFrames);

    std::uint32_t fChannels;
    std::uint32_t fFactor;
    // fFactor phases of kTaps coefficients, each phase reversed for the convolution.
    std::vector<float> fCoefficients;
    // The largest sum of magnitudes of a phase's coefficients.
    float fGainBound = 1;
    // Per channel: the last kTaps - 1 samples, then the block being measured.
    std::vector<std::vector<float>> fLines;
    float fPeak = 0;
};
