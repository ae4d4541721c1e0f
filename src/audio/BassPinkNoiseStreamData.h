#pragma once

// TBassPinkNoiseStreamData: the test signal "pink:[<dB>][,<rate>]": every client stream
// is mono pink noise (a refined filter of white noise) of amplitude 0.129 × 10^(dB/20),
// at the instance's system sample rate whatever rate was asked.
//
// Threads: see BassSignalStreamData.h.

#include "audio/BassSignalStreamData.h"

class TBassPinkNoiseStreamData : public TBassSignalStreamData {
public:
    static const TClassInfo& ClassInfo();

    // "Invalid sample rate" for a rate of 0.
    TBassPinkNoiseStreamData(
        const Ref<IInstanceData>& iInstance, std::int32_t iLevel, std::int32_t iSampleRate);

    // "Pink Noise".
    QString GetDescription() override;

    std::int32_t GetLevel() const { return fLevel; }
    std::int32_t GetSamplerate() const { return fSamplerate; }

protected:
    std::unique_ptr<TStateBase> NewState() override;
    audiolib::TStreamProc* StreamProc() override;
    std::int32_t StreamRate() override;

private:
    const std::int32_t fLevel;
    const std::int32_t fSamplerate;
};
