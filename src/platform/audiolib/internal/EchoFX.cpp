/*
 * Mixes each selected channel with a delayed copy of itself, read from a circular line of
 * interleaved frames. Setters check a record, turn its delay into frames, allocate a line if the
 * newest is too short and publish both together. Process takes the newest record at the start of a
 * block and then reports the generation it runs on. Setters read that generation back to know
 * which lines they may free.
 */
#include "platform/audiolib/internal/EchoFX.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audiolib {

TEchoFX::TEchoFX(std::uint32_t iRate, std::uint32_t iChannels)
    : fRate(iRate)
    , fChannels(iChannels)
{
    const TEcho4FXParams defaults;
    SetParameters(&defaults);
}

bool TEchoFX::SetParameters(const void* iParams)
{
    if (!iParams)
        return false;
    const auto& p = *static_cast<const TEcho4FXParams*>(iParams);
    // The negated comparison also refuses a NaN delay, which would pass a plain Delay < 0 test.
    if (!(p.Delay >= 0) || p.Delay > kMaxDelay || !std::isfinite(p.DryMix)
        || !std::isfinite(p.WetMix) || !std::isfinite(p.Feedback))
        return false;
    std::lock_guard lock(fSetMutex);
    // Lines older than the one the audio thread runs on are free to go.
    const std::uint64_t inUse = fInUse.load(std::memory_order_acquire);
    // Lines from the reported generation upwards stay: the audio thread runs on one, and a
    // published record it has yet to take may point to another.
    std::erase_if(fLines, [&](const TLine& l) { return l.Generation < inUse; });
    TState state;
    state.Params = p;
    // For example, 0.5 s at 44100 Hz gives 22050 frames.
    state.DelayFrames = std::llround(static_cast<double>(p.Delay) * fRate);
    // Lines only grow: a shorter delay reuses the newest line and wraps earlier in it.
    if (fLines.empty() || fLines.back().Frames < state.DelayFrames) {
        TLine line;
        line.Generation = fNextGeneration++;
        line.Frames = std::max<std::int64_t>(1, state.DelayFrames);
        line.Samples = std::make_unique<float[]>(
            static_cast<std::size_t>(line.Frames) * std::max<std::uint32_t>(1, fChannels));
        fLines.push_back(std::move(line));
    }
    const TLine& line = fLines.back();
    state.Line = line.Samples.get();
    state.LineFrames = line.Frames;
    state.Generation = line.Generation;
    return fParameters.Set(state);
}

bool TEchoFX::GetParameters(void* oParams) const
{
    if (!oParams)
        return false;
    *static_cast<TEcho4FXParams*>(oParams) = fParameters.Get().Params;
    return true;
}

void TEchoFX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    TState state;
    if (fParameters.Take(state)) {
        if (state.Line != fCurrent.Line || state.DelayFrames != fCurrent.DelayFrames) {
            // A new delay starts from a quiet line (a handed-over line is zeroed).
            if (state.Line == fCurrent.Line)
                std::fill(state.Line,
                    state.Line + static_cast<std::size_t>(state.DelayFrames) * iChannels, 0.0f);
            fPos = 0;
        }
        fCurrent = state;
        // Stored after fCurrent has left the old line, since from here a setter may free that
        // line.
        fInUse.store(state.Generation, std::memory_order_release);
        fSelection.Set(fCurrent.Params.Channel, iChannels);
    }
    if (!fCurrent.Line || iChannels != static_cast<int>(fChannels))
        return;
    const float dry = fCurrent.Params.DryMix;
    const float wet = fCurrent.Params.WetMix;
    const float feedback = fCurrent.Params.Feedback;
    const bool stereo = fCurrent.Params.Stereo != 0;
    const std::int64_t delay = fCurrent.DelayFrames;
    // With no delay the echo coincides with the input, so the two mixes add up to one gain and the
    // line stays untouched.
    if (delay == 0) {
        for (int i = 0; i < iFrames; ++i, ioBuffer += iChannels)
            for (int s = 0; s < fSelection.Count; ++s)
                ioBuffer[fSelection.Index[s]] *= dry + wet;
        return;
    }
    float* line = fCurrent.Line;
    std::array<float, fxchannels::kMaxChannels> delayed {};
    for (int i = 0; i < iFrames; ++i, ioBuffer += iChannels) {
        float* cell = line + static_cast<std::size_t>(fPos) * iChannels;
        // Delayed samples are read for the whole frame before any cell is written; otherwise the
        // second channel of a stereo pair would read its partner's new sample.
        for (int s = 0; s < fSelection.Count; ++s)
            delayed[s] = cell[fSelection.Index[s]];
        for (int s = 0; s < fSelection.Count; ++s) {
            const int c = fSelection.Index[s];
            const float in = ioBuffer[c];
            ioBuffer[c] = dry * in + wet * delayed[s];
            // Stereo: the line of each channel of a pair feeds back into the other's.
            int from = s;
            if (stereo) {
                // Flipping the lowest bit pairs 0 with 1 and 2 with 3. Selected indexes rise, so a
                // partner can only be the neighbouring entry; without one, the channel feeds back
                // into itself.
                const int partner = c ^ 1;
                if (s + 1 < fSelection.Count && fSelection.Index[s + 1] == partner)
                    from = s + 1;
                else if (s > 0 && fSelection.Index[s - 1] == partner)
                    from = s - 1;
            }
            cell[c] = in + feedback * delayed[from];
        }
        // Wrapping at the delay rather than the line's capacity brings a cell round again exactly
        // DelayFrames frames after it was written.
        if (++fPos == delay)
            fPos = 0;
    }
}

} // namespace audiolib
