/*
 * Measures loudness in two stages. AddFrames filters the samples and gathers their squares, and
 * EndPart turns every full 100 ms into one number in fParts. The result methods then build
 * overlapping windows from that list on each call and change nothing, so they can be asked between
 * calls of AddFrames. An unfinished last part counts for the peaks but not for the loudness.
 */
#include "audio/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Mean energy -> LUFS.
double EnergyToLoudness(double iEnergy)
{
    // A mean energy of 1 gives -0.691 LUFS, and a tenth of it gives 10 less.
    return 10 * std::log10(iEnergy) - 0.691;
}

// The absolute gate: -70 LUFS as a mean energy.
const double kAbsoluteGate = std::pow(10.0, (-70.0 + 0.691) / 10);

double ChannelWeight(std::uint32_t iChannel, std::uint32_t iChannels)
{
    // Twice the energy raises a mono signal by about 3 LU.
    if (iChannels == 1)
        return 2;
    // Four channels: left, right, left and right surround; five: with a centre before
    // them; six and more: left, right, centre, LFE, left and right surround, then channels
    // that do not count.
    if (iChannels == 4)
        return iChannel < 2 ? 1 : 1.41;
    if (iChannels == 5)
        return iChannel < 3 ? 1 : 1.41;
    // Stereo and three-channel signals end here too, with weight 1 throughout.
    if (iChannel < 3)
        return 1;
    if (iChannel == 4 || iChannel == 5)
        return 1.41;
    // Reached by the fourth channel and by those from the seventh on.
    return 0;
}

// States this small are set to 0, so that silence never reaches subnormal numbers.
void Flush(double& ioValue)
{
    if (std::fabs(ioValue) < 1e-15)
        ioValue = 0;
}

} // namespace

// fChannels is declared first because the state and the true-peak meter are built from it. The
// part length is a tenth of the rate, rounded: 44100 gives 4410 frames and 11025 gives 1103. It is
// at least 1, without which AddFrames could not move forward.
TLoudnessMeter::TLoudnessMeter(std::uint32_t iRate, std::uint32_t iChannels)
    : fChannels(std::max<std::uint32_t>(1, iChannels))
    , fFramesPerPart(std::max<std::size_t>(1, (std::size_t(iRate) + 5) / 10))
    , fState(fChannels)
    , fTruePeak(iRate, fChannels)
{
    const double rate = std::max<std::uint32_t>(1, iRate);
    // The high shelf of the K weighting (+4 dB above about 1.7 kHz) and its high pass
    // (about 38 Hz), for the rate by the bilinear transform.
    {
        const double f0 = 1681.974450955533;
        const double g = 3.999843853973347;
        const double q = 0.7071752369554196;
        // The tangent makes up for the frequency warping of the bilinear transform, so the corner
        // stays at f0 for any rate.
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double vh = std::pow(10.0, g / 20);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        // Dividing by a0 scales the output's own coefficient to 1, which is why the filter loop
        // has no factor for it.
        fShelf.B0 = (vh + vb * k / q + k * k) / a0;
        fShelf.B1 = 2 * (k * k - vh) / a0;
        fShelf.B2 = (vh - vb * k / q + k * k) / a0;
        fShelf.A1 = 2 * (k * k - 1) / a0;
        fShelf.A2 = (1 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444;
        const double q = 0.5003270373238773;
        const double k = std::tan(std::numbers::pi * f0 / rate);
        const double a0 = 1 + k / q + k * k;
        // These three are not divided by a0. They add up to 0, so a constant offset in the signal
        // dies away and adds no lasting energy.
        fHighPass.B0 = 1;
        fHighPass.B1 = -2;
        fHighPass.B2 = 1;
        fHighPass.A1 = 2 * (k * k - 1) / a0;
        fHighPass.A2 = (1 - k / q + k * k) / a0;
    }
    for (std::uint32_t ch = 0; ch < fChannels; ++ch)
        fState[ch].Weight = ChannelWeight(ch, fChannels);
}

void TLoudnessMeter::AddFrames(const float* iSamples, std::size_t iFrames)
{
    fTruePeak.AddFrames(iSamples, iFrames);
    const TBiquad s = fShelf;
    const TBiquad h = fHighPass;
    float peak = static_cast<float>(fSamplePeak);
    std::size_t done = 0;
    while (done < iFrames) {
        // Stops at the end of the current part. With 4410 frames per part and 4000 already in, a
        // call with 1000 frames runs as 410 and then 590.
        const std::size_t count = std::min(iFrames - done, fFramesPerPart - fPartFrames);
        for (std::uint32_t ch = 0; ch < fChannels; ++ch) {
            // Works on a copy, which must be stored back after the loop: the filters carry on
            // across parts and across calls.
            TChannelState st = fState[ch];
            const float* x = iSamples + done * fChannels + ch;
            for (std::size_t i = 0; i < count; ++i) {
                const float v = x[i * fChannels];
                peak = std::max(peak, std::fabs(v));
                const double in = v;
                const double y
                    = s.B0 * in + s.B1 * st.X1 + s.B2 * st.X2 - s.A1 * st.Y1 - s.A2 * st.Y2;
                // The shelf's past outputs are the high pass's past inputs, so Y1 and Y2 serve
                // both filters. They may be shifted only after z has been computed.
                const double z
                    = h.B0 * y + h.B1 * st.Y1 + h.B2 * st.Y2 - h.A1 * st.Z1 - h.A2 * st.Z2;
                st.X2 = st.X1;
                st.X1 = in;
                st.Y2 = st.Y1;
                st.Y1 = y;
                st.Z2 = st.Z1;
                st.Z1 = z;
                st.Sum += z * z;
            }
            for (double* v : { &st.X1, &st.X2, &st.Y1, &st.Y2, &st.Z1, &st.Z2 })
                Flush(*v);
            fState[ch] = st;
        }
        done += count;
        fPartFrames += count;
        if (fPartFrames == fFramesPerPart)
            EndPart();
    }
    fSamplePeak = peak;
}

void TLoudnessMeter::EndPart()
{
    double sum = 0;
    for (TChannelState& st : fState) {
        sum += st.Weight * st.Sum;
        // Only the energy starts again. The filter history stays, or each part would begin with a
        // false transient.
        st.Sum = 0;
    }
    fParts.push_back(sum);
    fPartFrames = 0;
}

std::vector<double> TLoudnessMeter::Windows(std::size_t iParts) const
{
    std::vector<double> out;
    // Also keeps the unsigned subtraction below from wrapping round.
    if (fParts.size() < iParts)
        return out;
    out.reserve(fParts.size() - iParts + 1);
    const double frames = static_cast<double>(iParts * fFramesPerPart);
    for (std::size_t end = iParts; end <= fParts.size(); ++end) {
        double sum = 0;
        for (std::size_t i = end - iParts; i < end; ++i)
            sum += fParts[i];
        // The parts hold plain sums, so the division by the window's frames makes the mean. Ten
        // parts with iParts 4 give 7 windows.
        out.push_back(sum / frames);
    }
    return out;
}

double TLoudnessMeter::IntegratedLoudness() const
{
    // Four parts make a 400 ms block, and neighbouring blocks share 300 ms.
    std::vector<double> blocks = Windows(4);
    std::erase_if(blocks, [](double e) { return e < kAbsoluteGate; });
    if (blocks.empty())
        return -std::numeric_limits<double>::infinity();
    double sum = 0;
    for (double e : blocks)
        sum += e;
    // A tenth of the mean energy is a gate 10 LU below it: blocks averaging -20 LUFS are gated at
    // -30.
    const double relative = sum / static_cast<double>(blocks.size()) / 10;
    double kept = 0;
    std::size_t count = 0;
    // The loudest block is never below the mean, so at least one passes and count cannot be 0 in
    // the division.
    for (double e : blocks)
        if (e >= relative) {
            kept += e;
            ++count;
        }
    return EnergyToLoudness(kept / static_cast<double>(count));
}

double TLoudnessMeter::LoudnessRange() const
{
    // Thirty parts make 3 s, so a signal under 3.1 s has at most one window and a range of 0.
    std::vector<double> windows = Windows(30);
    std::erase_if(windows, [](double e) { return e < kAbsoluteGate; });
    if (windows.size() < 2)
        return 0;
    double sum = 0;
    for (double e : windows)
        sum += e;
    // A hundredth of the mean energy is a gate 20 LU below it.
    const double relative = sum / static_cast<double>(windows.size()) / 100;
    std::erase_if(windows, [&](double e) { return e < relative; });
    if (windows.size() < 2)
        return 0;
    std::sort(windows.begin(), windows.end());
    // The percentiles as the window that the rounded share of the windows reaches.
    auto at = [&](double iShare) {
        // Counts from 1: of 41 windows, 0.10 gives 4.1 and so the 4th smallest, and 0.95 gives
        // 38.95 and so the 39th. The lower limit matters for few windows: with 2, a share of 0.10
        // rounds to 0.
        const double n = std::nearbyint(iShare * static_cast<double>(windows.size()));
        return windows[static_cast<std::size_t>(std::max(1.0, n)) - 1];
    };
    return EnergyToLoudness(at(0.95)) - EnergyToLoudness(at(0.10));
}

double TLoudnessMeter::TruePeak() const
{
    // The result is never below the largest sample itself.
    return std::max(fSamplePeak, fTruePeak.TruePeak());
}
