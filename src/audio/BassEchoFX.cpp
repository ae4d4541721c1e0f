#include "audio/BassEchoFX.h"

#include <algorithm>
#include <cmath>
#include <mutex>

TBassEchoFX::TBassEchoFX(std::uint32_t iRate, std::uint32_t iChannels)
    : fRate(iRate)
    , fChannels(iChannels)
{
}

bool TBassEchoFX::SetParameters(const void* iParams)
{
    const auto* params = static_cast<const TEchoFXParams*>(iParams);
    if (!params || !(params->Delay >= 0) || params->Delay > 60)
        return false;
    fParams = *params;
    const auto frames = static_cast<std::size_t>(std::llround(double(params->Delay) * fRate));
    if (frames != fLineFrames) {
        fLineFrames = frames;
        fLine.assign(frames * fChannels, 0.0f);
        fPosition = 0;
    }
    return true;
}

bool TBassEchoFX::GetParameters(void* oParams) const
{
    if (!oParams)
        return false;
    *static_cast<TEchoFXParams*>(oParams) = fParams;
    return true;
}

void TBassEchoFX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    if (fLineFrames == 0 || static_cast<std::uint32_t>(iChannels) != fChannels) {
        for (int i = 0; i < iFrames * iChannels; ++i)
            ioBuffer[i] *= fParams.DryMix + fParams.WetMix;
        return;
    }
    const bool all = fParams.Channel == -1 || fParams.Channel == 0;
    const int channels = std::min(iChannels, 64);
    float delayed[64];
    for (int f = 0; f < iFrames; ++f) {
        float* frame = ioBuffer + static_cast<std::ptrdiff_t>(f) * iChannels;
        float* line = fLine.data() + fPosition * fChannels;
        std::copy(line, line + channels, delayed);
        for (int c = 0; c < channels; ++c) {
            if (!all && (c >= 31 || (fParams.Channel & (1 << c)) == 0))
                continue;
            const int from = fParams.Stereo && channels >= 2 && c < 2 ? 1 - c : c;
            const float in = frame[c];
            frame[c] = fParams.DryMix * in + fParams.WetMix * delayed[from];
            line[c] = in + fParams.Feedback * delayed[from];
        }
        fPosition = fPosition + 1 == fLineFrames ? 0 : fPosition + 1;
    }
}

void RegisterEchoFX()
{
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        audiolib::RegisterFXType(kEchoFX, [](std::uint32_t iRate, std::uint32_t iChannels) {
            return std::unique_ptr<audiolib::TFXUnit>(new TBassEchoFX(iRate, iChannels));
        });
    });
}
