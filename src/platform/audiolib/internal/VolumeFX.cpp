#include "platform/audiolib/internal/VolumeFX.h"

#include "platform/audiolib/AudioLib.h"

namespace audiolib {

TVolumeFX::TVolumeFX(std::uint32_t iChannels)
    : fChannelVolumes(iChannels, 1.0f)
    , fFactors(iChannels, 1.0f)
{
}

bool TVolumeFX::SetParameters(const void* iParams)
{
    if (!iParams)
        return false;
    const auto& p = *static_cast<const TVolumeFXParams*>(iParams);
    if (p.Volume < 0)
        return false;
    if (p.Channel == 0) {
        fVolume = p.Volume;
    } else {
        for (std::size_t c = 0; c < fChannelVolumes.size() && c < 32; ++c)
            if (p.Channel == -1 || (static_cast<std::uint32_t>(p.Channel) & (1u << c)))
                fChannelVolumes[c] = p.Volume;
    }
    fLastChannel = p.Channel;
    Update();
    return true;
}

bool TVolumeFX::GetParameters(void* oParams) const
{
    if (!oParams)
        return false;
    auto& p = *static_cast<TVolumeFXParams*>(oParams);
    if (p.Channel == 0) {
        p.Volume = fVolume;
        return true;
    }
    for (std::size_t c = 0; c < fChannelVolumes.size() && c < 32; ++c)
        if (p.Channel == -1 || (static_cast<std::uint32_t>(p.Channel) & (1u << c))) {
            p.Volume = fChannelVolumes[c];
            return true;
        }
    return false;
}

void TVolumeFX::Update()
{
    fUnity = true;
    for (std::size_t c = 0; c < fFactors.size(); ++c) {
        fFactors[c] = fVolume * fChannelVolumes[c];
        if (fFactors[c] != 1.0f)
            fUnity = false;
    }
}

void TVolumeFX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    if (fUnity || iChannels != static_cast<int>(fFactors.size()))
        return;
    const float* f = fFactors.data();
    for (int i = 0; i < iFrames; ++i)
        for (int c = 0; c < iChannels; ++c)
            *ioBuffer++ *= f[c];
}

} // namespace audiolib
