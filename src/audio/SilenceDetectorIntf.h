#pragma once

// The silence detector: a stream plugin that guards a signal against dead air. When the
// signal on its channel stays below a threshold for a set time it runs its silence
// actions; when the signal comes back, its recovery actions. The detection runs in the
// audio library layer's thread (the module's DSP procedure on a state record); it
// reports each change of state as a message to the plugin's queue: "SILENCE_ALARM" when
// the signal fell silent, "SILENCE_OK" when it came back, each with one data value.

#include "audio/BassDSPPluginIntf.h"

#include "core/CoreTypes.h"
#include "core/ModuleListIntf.h"

#include <QVariant>

#include <atomic>
#include <cstdint>

class IActionList;
class IInstanceData;
class TSilenceAlarmPoster;

// The detection state of one installation. The plugin fills the settings; the module's
// SetupSilenceDetector the rest. Positions and the delay count frames of the channel (one
// sample of every channel), so the time does not depend on the channel's sample format.
struct TSilenceDetectorState {
    // Out of line, so that a unit that holds one need not include the instance's interface.
    TSilenceDetectorState();
    ~TSilenceDetectorState();

    Ref<IInstanceData> Instance;
    float ThresholdLevel = -20; // dBFS
    double AlarmDuration = 10; // seconds
    TMessageHandle AlarmMessageHandle = 0; // 0: post nothing
    QVariant AlarmParameter;
    // Starts the installation in the silent state (an alarm carried over from the one
    // before); the first loud frame then reports the recovery.
    bool StartSilent = false;

    // Set up by SetupSilenceDetector.
    float ThresholdLevelLinear = 0;
    std::int64_t AlarmDurationFrames = 0;
    std::int64_t FramesPerSecond = 0;
    std::uint32_t Channels = 1;
    TSilenceAlarmPoster* Poster = nullptr;

    // The audio thread's own: the frame position of the next frame and of the last frame
    // with a loud sample, and whether an alarm is active.
    std::int64_t Position = 0;
    std::int64_t LastOverPosition = 0;
    std::atomic<bool> IsSilence { false };
    // State changes so far (written by the audio thread), and those reported (by the
    // poster): change n is an alarm when n is odd, unless the installation started silent.
    std::atomic<std::uint64_t> Changes { 0 };
    std::uint64_t Posted = 0;
};

class ISilenceDetectorDSPPlugin : public virtual IBassDSPPlugin {
public:
    static constexpr TGUID IID = TGUID::FromString("{5B0D3E4A-97C1-4F2E-B8A6-1D3C5E7F9A20}");

    // dBFS.
    virtual std::int32_t GetThreshold() = 0;
    virtual void SetThreshold(std::int32_t iValue) = 0;
    // Seconds.
    virtual double GetDuration() = 0;
    virtual void SetDuration(double iValue) = 0;
    // The plugin's own lists, not copies.
    virtual Ref<IActionList> GetSilenceActions() = 0;
    virtual Ref<IActionList> GetRecoveryActions() = 0;
};

class ISilenceDetectorModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{C7E2A915-3D48-4B6F-9E01-8A5F2B7C4D63}");

    // Prepares the state for the channel and installs the detection on it at the
    // priority; returns the DSP handle. The state must stay alive and in place until
    // RemoveSilenceDetector. Raises EBassAudio on a failure of the audio library.
    virtual std::uint32_t SetupSilenceDetector(
        std::uint32_t iChannel, TSilenceDetectorState& ioState, std::int32_t iPriority)
        = 0;
    // Removes the detection and reports the changes it made that are not reported yet.
    virtual void RemoveSilenceDetector(
        std::uint32_t iChannel, std::uint32_t iDSP, TSilenceDetectorState& ioState)
        = 0;
};
