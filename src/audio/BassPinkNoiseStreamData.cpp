/*
 * Generates pink noise sample by sample, by running white noise through a bank of one-pole filters
 * and scaling the sum. NewState builds a stream's state with its gain already worked out, and
 * PinkNoiseProc advances that state on each callback, so the noise carries on without a break from
 * one block to the next.
 */
#include "audio/BassPinkNoiseStreamData.h"

#include "core/InstanceDataIntf.h"
#include "core/TextRoutines.h"

#include <random>

namespace {

struct TPinkNoiseState : TBassSignalStreamData::TStateBase {
    float Amplitude = 0;
    float buf0 = 0, buf1 = 0, buf2 = 0, buf3 = 0, buf4 = 0, buf5 = 0, buf6 = 0;
    // Each stream draws its own numbers: the procedures of two streams may run at once.
    std::minstd_rand Random { std::random_device {}() };
};

// // audio thread: no allocation, no lock
std::uint32_t PinkNoiseProc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
{
    auto* s = static_cast<TPinkNoiseState*>(iUser);
    auto* samples = static_cast<float*>(oBuffer);
    // Lengths are in bytes and a sample is a 4-byte float: 4096 bytes give 1024 samples.
    const std::uint32_t count = iLength / 4;
    constexpr float kScale
        = 1.0f / static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min() + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        const float r = static_cast<float>(s->Random() - std::minstd_rand::min()) * kScale;
        // The smallest draw gives r = 0 and w = -1; the largest rounds up to r = 1 as a float and
        // gives w = 1.
        const float w = 2.0f * r - 1.0f;
        s->buf0 = 0.99886f * s->buf0 + 0.0555179f * w;
        s->buf1 = 0.99332f * s->buf1 + 0.0750759f * w;
        s->buf2 = 0.969f * s->buf2 + 0.153852f * w;
        s->buf3 = 0.8665f * s->buf3 + 0.3104856f * w;
        s->buf4 = 0.55f * s->buf4 + 0.5329522f * w;
        s->buf5 = -0.7616f * s->buf5 - 0.016898f * w;
        samples[i]
            = (s->buf0 + s->buf1 + s->buf2 + s->buf3 + s->buf4 + s->buf5 + s->buf6 + 0.5362f * w)
            * s->Amplitude;
        // Set after the sum, so buf6 adds the previous sample's white value; moved above the sum,
        // that delay of one sample would be lost.
        s->buf6 = 0.115926f * w;
    }
    return count * 4;
}

} // namespace

const TClassInfo& TBassPinkNoiseStreamData::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassPinkNoiseStreamData, TBassSignalStreamData>(
        "TBassPinkNoiseStreamData", Attributes());
    return sInfo;
}

TBassPinkNoiseStreamData::TBassPinkNoiseStreamData(
    const Ref<IInstanceData>& iInstance, std::int32_t iLevel, std::int32_t iSampleRate)
    : TBassSignalStreamData(iInstance)
    , fLevel(iLevel)
    , fSamplerate(iSampleRate)
{
    if (iSampleRate == 0)
        throw Exception(QStringLiteral("Invalid sample rate"));
}

QString TBassPinkNoiseStreamData::GetDescription()
{
    return QStringLiteral("Pink Noise");
}

std::unique_ptr<TBassSignalStreamData::TStateBase> TBassPinkNoiseStreamData::NewState()
{
    auto state = std::make_unique<TPinkNoiseState>();
    state->Amplitude = DBToFactor(static_cast<float>(fLevel)) * 0.129f;
    return state;
}

// The procedure casts its user pointer to TPinkNoiseState, so it must stay paired with the type
// NewState creates.
audiolib::TStreamProc* TBassPinkNoiseStreamData::StreamProc()
{
    return &PinkNoiseProc;
}

std::int32_t TBassPinkNoiseStreamData::StreamRate()
{
    return fInstance->GetSystemSampleRate();
}
