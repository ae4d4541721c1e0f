/*
 * Watches a channel's samples for dead air and counts the changes between signal and silence.
 * SetupSilenceDetector fills a TSilenceDetectorState, registers it with the poster and gives its
 * address to the audio library, which then runs DetectorProc and through it Detect on the
 * channel's buffers. Detect works on that record alone, raises Changes and wakes the poster,
 * leaving the messages to it. RemoveSilenceDetector undoes the two registrations in reverse order,
 * so the record has to outlive that call.
 */
#include "audio/SilenceDetectorModule.h"

#include "audio/AudioLibRoutines.h"
#include "audio/SilenceDetectorDSPPlugin.h"

#include "app/ModuleAttributes.h"

#include "core/ClassAttributes.h"
#include "core/InstanceDataIntf.h"
#include "core/TextRoutines.h"

#include "platform/audiolib/AudioLib.h"

#include <algorithm>
#include <cmath>

namespace {

void DetectorProc(
    audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t iSampleCount, void* iUser)
{
    TSilenceDetectorModule::Detect(
        *static_cast<TSilenceDetectorState*>(iUser), ioSamples, iSampleCount);
}

} // namespace

TSilenceDetectorState::TSilenceDetectorState() = default;

TSilenceDetectorState::~TSilenceDetectorState() = default;

const TClassInfo& TSilenceDetectorModule::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSilenceDetectorModule, TModule>("TSilenceDetectorModule",
            Attributes(ClassIDAttribute("SilenceDetector"),
                ClassDescriptionAttribute("Silence Detector"),
                ProvidesClassAttribute(
                    IBassStreamDSPPlugin::IID, TSilenceDetectorDSPPlugin::ClassInfo(), 0)));
    return sInfo;
}

TSilenceDetectorModule::TSilenceDetectorModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
    , fPoster(std::make_unique<TSilenceAlarmPoster>())
{
}

HRESULT TSilenceDetectorModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISilenceDetectorModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

std::uint32_t TSilenceDetectorModule::SetupSilenceDetector(
    std::uint32_t iChannel, TSilenceDetectorState& ioState, std::int32_t iPriority)
{
    audiolib::TChannelInfo info;
    // The checks come before Register and AddDSP, so a failure in them leaves nothing to undo.
    BassCheck(QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(iChannel, info));
    ioState.Instance = fInstance;
    ioState.Channels = std::max<std::uint32_t>(1, info.Channels);
    ioState.FramesPerSecond = info.Rate;
    BassCheck(QStringLiteral("BASS_ChannelSeconds2Bytes"), ioState.FramesPerSecond > 0);
    const std::int64_t position = audiolib::GetPosition(iChannel);
    BassCheck(QStringLiteral("BASS_ChannelGetPosition"), position >= 0);
    // Four bytes per float sample: with 2 channels, byte 80000 is frame 10000. Only the distance
    // to LastOverPosition matters later, and both start equal, so the delay counts from the
    // installation.
    ioState.Position = position / (4 * std::int64_t(ioState.Channels));
    ioState.LastOverPosition = ioState.Position;
    ioState.ThresholdLevelLinear = DBToFactor(ioState.ThresholdLevel);
    // At 48000 frames per second and 10 seconds this is 480000 frames. A duration of 0 raises the
    // alarm at the first quiet frame.
    ioState.AlarmDurationFrames = static_cast<std::int64_t>(
        std::trunc(static_cast<double>(ioState.FramesPerSecond) * ioState.AlarmDuration));
    // Starting silent is not itself a change: Changes stays 0, and the first loud frame makes
    // change 1 a recovery.
    ioState.IsSilence.store(ioState.StartSilent, std::memory_order_relaxed);
    ioState.Changes.store(0, std::memory_order_relaxed);
    ioState.Poster = fPoster.get();
    // Registered before the DSP exists, because the procedure may run and wake the poster as soon
    // as AddDSP has installed it.
    fPoster->Register(ioState);
    const audiolib::THandle dsp = audiolib::AddDSP(iChannel, &DetectorProc, &ioState, iPriority);
    if (dsp == 0) {
        fPoster->Unregister(ioState);
        RaiseBassError(QStringLiteral("BASS_ChannelSetDSP"));
    }
    return dsp;
}

void TSilenceDetectorModule::PostPendingAlarms()
{
    fPoster->Flush();
}

void TSilenceDetectorModule::RemoveSilenceDetector(
    std::uint32_t iChannel, std::uint32_t iDSP, TSilenceDetectorState& ioState)
{
    // The procedure goes first, so that no further change is counted while the poster reports the
    // rest and lets go of the record.
    if (iDSP != 0)
        audiolib::RemoveDSP(iChannel, iDSP);
    fPoster->Unregister(ioState);
}

void TSilenceDetectorModule::Detect(
    TSilenceDetectorState& ioState, const float* iSamples, std::uint32_t iSampleCount) noexcept
{
    const std::uint32_t channels = ioState.Channels;
    // Channels is at least 1 from the setup, so the division holds; samples after the last whole
    // frame are left out.
    const std::uint32_t frames = iSampleCount / channels;
    const float threshold = ioState.ThresholdLevelLinear;
    bool silent = ioState.IsSilence.load(std::memory_order_relaxed);
    std::int64_t position = ioState.Position;
    std::int64_t lastOver = ioState.LastOverPosition;
    bool changed = false;
    for (std::uint32_t f = 0; f < frames; ++f, ++position) {
        const float* frame = iSamples + std::size_t(f) * channels;
        bool loud = false;
        for (std::uint32_t c = 0; c < channels; ++c)
            // !(a < b) also takes NaN as loud.
            loud = loud || !(std::fabs(frame[c]) < threshold);
        if (loud) {
            lastOver = position;
            if (silent) {
                silent = false;
                // Each change counts separately, even when a short duration puts an alarm and a
                // recovery in the same buffer. The count then rises by 2, and the single Wake
                // below covers both.
                ioState.Changes.fetch_add(1, std::memory_order_release);
                changed = true;
            }
        } else if (!silent && position - lastOver >= ioState.AlarmDurationFrames) {
            silent = true;
            ioState.Changes.fetch_add(1, std::memory_order_release);
            changed = true;
        }
    }
    ioState.Position = position;
    ioState.LastOverPosition = lastOver;
    ioState.IsSilence.store(silent, std::memory_order_relaxed);
    if (changed && ioState.Poster)
        ioState.Poster->Wake();
}
