#pragma once

// TBassLoudnessAnalyzer: measures a whole decoded file once: its length, sample peak,
// true peak and integrated loudness (TLoudnessMeter), and for every level from -100 to 0
// dBFS the first and the last time the signal reaches it. It keeps no state of its own.
//
// The channel is read in blocks of 131072 bytes; two DSP procedures on it see every
// block: the meter's feeder and the level recorder, which files each sample's position
// under its magnitude quantized to 32768 steps. Positions count the samples of all
// channels (4 bytes each), so the second channel of a stereo frame lies half a frame
// later.
//
// Threads: any; the analysis runs on the caller's thread.

#include "core/InstanceObject.h"
#include "core/InstanceServicesIntf.h"

class TBassLoudnessAnalyzer : public TInstanceObject, public virtual ILoudnessAnalyzer {
public:
    static const TClassInfo& ClassInfo();

    using TInstanceObject::TInstanceObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // An error while reading leaves the levels not yet measured at -1000 and propagates.
    void AnalyzeChannel(std::uint32_t iChannel, TLoudnessInfo& oResult,
        const Ref<IProgressIndicator>& iProgress) override;
    // "BASS_StreamCreateFile: Error %s" when the data cannot be opened as audio.
    void AnalyzeFile(const Ref<IFileData>& iFileData, TLoudnessInfo& oResult,
        const Ref<IProgressIndicator>& iProgress) override;

protected:
    ~TBassLoudnessAnalyzer() override = default;
};
