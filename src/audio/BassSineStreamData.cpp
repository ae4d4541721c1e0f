/*
 * Generates a mono float sine on demand. NewState turns level, frequency and rate into the
 * amplitude and period of one stream, and SineProc, handed out by StreamProc, reads that state and
 * moves its position on with the samples it writes. Streams share no position, so they run
 * independently.
 */
#include "audio/BassSineStreamData.h"

#include "core/TextRoutines.h"

#include <cmath>

namespace {

struct TSineState : TBassSignalStreamData::TStateBase {
    float Factor = 0; // amplitude
    long double Period = 1; // samples per radian
    std::int64_t Position = 0; // samples delivered
};

// // audio thread: no allocation, no lock
std::uint32_t SineProc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
{
    auto* state = static_cast<TSineState*>(iUser);
    auto* samples = static_cast<float*>(oBuffer);
    // The length is in bytes and a sample is a 4-byte float: 1000 bytes give 250 samples.
    const std::uint32_t count = iLength / 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        samples[i] = static_cast<float>(
                         std::sin(static_cast<long double>(state->Position) / state->Period))
            * state->Factor;
        // Counting whole samples instead of summing a phase keeps rounding errors from piling up.
        ++state->Position;
    }
    return count * 4;
}

std::int32_t Checked(std::int32_t iValue, const char* iError)
{
    // Runs in the initializer list, so a zero that NewState would divide by or into never reaches
    // a field.
    if (iValue == 0)
        throw Exception(QString::fromLatin1(iError));
    return iValue;
}

} // namespace

const TClassInfo& TBassSineStreamData::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassSineStreamData, TBassSignalStreamData>(
        "TBassSineStreamData", Attributes());
    return sInfo;
}

TBassSineStreamData::TBassSineStreamData(const Ref<IInstanceData>& iInstance,
    std::int32_t iFrequency, std::int32_t iLevel, std::int32_t iSampleRate)
    : TBassSignalStreamData(iInstance)
    , fFrequency(Checked(iFrequency, "Invalid frequency"))
    , fLevel(iLevel)
    , fSamplerate(Checked(iSampleRate, "Invalid sample rate"))
{
}

QString TBassSineStreamData::GetDescription()
{
    return QStringLiteral("Sine Wave %1 Hz").arg(fFrequency);
}

std::unique_ptr<TBassSignalStreamData::TStateBase> TBassSineStreamData::NewState()
{
    auto state = std::make_unique<TSineState>();
    state->Factor = DBToFactor(static_cast<float>(fLevel));
    // 48000 / 1000 / 2π gives about 7.64 samples per radian, so 48 samples make one turn.
    state->Period = static_cast<long double>(fSamplerate) / fFrequency / 6.283185307179586L;
    return state;
}

audiolib::TStreamProc* TBassSineStreamData::StreamProc()
{
    return &SineProc;
}
