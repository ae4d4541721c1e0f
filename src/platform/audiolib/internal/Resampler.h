#pragma once

// TResampler: converts interleaved float frames from one rate to another with a
// Kaiser-windowed sinc polyphase filter of 160 taps, for the sources of a mixer: flat
// within 0.01 dB to 0.9 of the lower Nyquist frequency (20 kHz between 44.1 and
// 48 kHz), what it adds to a tone up to 20 kHz (images, aliases) more than 125 dB below it.
//
// Built on a normal thread (it allocates its buffers there, and its filter table unless a
// resampler of the same rates has one already, which it shares); every other call is for
// the one thread that mixes and allocates nothing. The first output
// frame stands at the first input frame (no delay), and an input of n frames gives
// ceil(n × out ÷ in) output frames once EndInput was called, so lengths and positions
// map exactly. Rates whose reduced ratio has at most 4096 output phases (every common
// pair) are converted with an exact phase for each output frame.
//
// The input is kept one plane per channel, so that one row of coefficients serves every
// channel, and Produce computes the output frames of one phase together (every L-th
// frame): a row of coefficients is then read once per call from the L1 cache instead of
// once per frame from the whole table.
//
// Why not libswresample: swr_convert grows its buffers whenever a call brings more data
// than before and when it flushes, and swr_init frees them again, so a resampler that is
// reset by a seek would allocate in the mixing thread.

#include <cstdint>
#include <memory>
#include <vector>

namespace audiolib {

class TResampler {
public:
    // iMaxOutput: the most output frames one Produce is asked for.
    TResampler(
        std::uint32_t iInRate, std::uint32_t iOutRate, std::uint32_t iChannels, int iMaxOutput);

    // Back to the start: no input, no output, the filter's history silent.
    void Reset();

    // How many input frames to add so that iOutFrames more frames can be produced, at
    // most MaxInput(); 0 when they can already be produced or the input has ended.
    int InputWanted(int iOutFrames) const;
    int MaxInput() const { return fMaxInput; }
    // Room for iFrames (≤ MaxInput()) input frames; Commit then adds the ones written.
    float* InputBuffer(int iFrames);
    void Commit(int iFrames);
    // No more input: the rest of the output can be produced.
    void EndInput();
    bool InputEnded() const { return fEnded; }

    // Produces up to iFrames output frames into oOutput; returns the count.
    int Produce(float* oOutput, int iFrames);
    // Input ended and every output frame produced.
    bool Drained() const { return fEnded && fOutPos >= fOutTotal; }

    // Output frames for iInFrames input frames (rounded up), and the input frame that
    // output frame iOutFrame stands at (rounded down).
    std::int64_t OutputFor(std::int64_t iInFrames) const;
    std::int64_t InputAt(std::int64_t iOutFrame) const;

private:
    static constexpr int kTaps = 160;
    static constexpr int kHalf = kTaps / 2;

    void Compact();
    float* Plane(int iChannel)
    {
        return fBuffer.data() + static_cast<std::size_t>(iChannel) * fCapacity;
    }

    std::int64_t fL; // output phases per step
    std::int64_t fM; // input frames per fL output frames
    std::int64_t fPhases;
    int fChannels;
    int fMaxInput;
    std::shared_ptr<const std::vector<float>> fTable; // shared by the resamplers of the rates
    const float* fCoefs = nullptr; // fPhases × kTaps
    std::int64_t fCapacity = 0; // frames of each plane
    std::vector<float> fBuffer; // fChannels planes of input frames from fBufStart
    std::vector<float> fStaging; // interleaved input that Commit spreads over the planes
    std::int64_t fBufStart = 0;
    std::int64_t fBufCount = 0;
    std::int64_t fOutPos = 0;
    std::int64_t fInTotal = 0;
    std::int64_t fOutTotal = 0;
    bool fEnded = false;
};

} // namespace audiolib
