#pragma once

// TBassSineStreamData: the test signal "sine:<Hz>[,<dB>[,<rate>]]": every client stream
// is a mono sine of the frequency at the level (peak 10^(dB/20)) and sample rate, each
// starting at phase 0.
//
// Threads: see BassSignalStreamData.h.

#include "audio/BassSignalStreamData.h"

class TBassSineStreamData : public TBassSignalStreamData {
public:
    static const TClassInfo& ClassInfo();

    // "Invalid frequency" for a frequency of 0, "Invalid sample rate" for a rate of 0.
    TBassSineStreamData(const Ref<IInstanceData>& iInstance, std::int32_t iFrequency,
        std::int32_t iLevel, std::int32_t iSampleRate);

    // "Sine Wave %d Hz".
    QString GetDescription() override;

    std::int32_t GetFrequency() const { return fFrequency; }
    std::int32_t GetLevel() const { return fLevel; }
    std::int32_t GetSamplerate() const { return fSamplerate; }

protected:
    std::unique_ptr<TStateBase> NewState() override;
    audiolib::TStreamProc* StreamProc() override;
    std::int32_t StreamRate() override { return fSamplerate; }

private:
    const std::int32_t fFrequency;
    const std::int32_t fLevel;
    const std::int32_t fSamplerate;
};
