#pragma once

// TSilenceDetectorModule: the feature module "Silence Detector". It offers the silence
// detector plugin to the factory (as a stream plugin) and provides the detection: it
// prepares a state record for a channel and installs the DSP procedure that measures the
// signal. It owns the poster that turns the detection's state changes into messages.
//
// The DSP procedure, for every frame: a frame with a sample at or above the threshold (or
// one that does not compare, such as NaN) is loud: it marks the last loud frame, and ends
// an alarm ("SILENCE_OK"). A quiet frame raises the alarm ("SILENCE_ALARM") once the
// configured duration in frames has passed since the last loud frame. It never changes
// the samples.
//
// Threads: SetupSilenceDetector and RemoveSilenceDetector on the plugin's thread; the
// procedure on the audio library layer's thread, where it neither allocates nor waits.

#include "audio/SilenceAlarmPoster.h"
#include "audio/SilenceDetectorIntf.h"

#include "app/Module.h"

#include <memory>

class TSilenceDetectorModule : public TModule, public virtual ISilenceDetectorModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TSilenceDetectorModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint32_t SetupSilenceDetector(
        std::uint32_t iChannel, TSilenceDetectorState& ioState, std::int32_t iPriority) override;
    void RemoveSilenceDetector(
        std::uint32_t iChannel, std::uint32_t iDSP, TSilenceDetectorState& ioState) override;

    // Posts the state changes of the detections that were not posted yet, so that a
    // test can tell when every alarm so far is in the queues. // not the audio thread
    void PostPendingAlarms();

    // The detection of one buffer; public for its tests. // audio thread
    static void Detect(
        TSilenceDetectorState& ioState, const float* iSamples, std::uint32_t iSampleCount) noexcept;

protected:
    ~TSilenceDetectorModule() override = default;

private:
    std::unique_ptr<TSilenceAlarmPoster> fPoster;
};
