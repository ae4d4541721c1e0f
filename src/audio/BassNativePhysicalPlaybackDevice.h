#pragma once

// TBassNativePhysicalPlaybackDevice: one output of the audio layer's device list (a
// PulseAudio sink, a PortAudio card). It probes the output once at construction and
// adds the logical playback devices of its speaker layout to the instance's playback
// list: one "BASS:n" for up to two speakers, else one "BASS:n:k/k+1" per speaker pair
// (and "BASS:n" over all speakers with EnableMultichannelDevice). From then on it opens
// the output (Acquire) and its device mixer (AcquirePlaybackDevice) on first use and
// closes them after the last release.
//
// Configuration, category "bass", section "Device n": "Samplerate" (the system rate
// when absent or 0), "MixerBufferSize" (ms, 100), and the options below.
//
// Threads: any thread; every operation inside the device's update lock (taken after a
// logical device's lock, before the audio layer's).

#include "audio/AudioLibRoutines.h"
#include "audio/BassPlaybackDeviceIntf.h"

#include "core/UpdateObject.h"

#include "platform/audiolib/DeviceLib.h"

#include <QString>

#include <cstdint>

class ILevelInfo;
struct TEnumTypeInfo;
template <class T> const TEnumTypeInfo& EnumTypeInfo();
template <> const TEnumTypeInfo& EnumTypeInfo<TBassNativePlaybackDeviceOption>();

class TBassNativePhysicalPlaybackDevice : public TUpdateObject,
                                          public IPlaybackDeviceAccess,
                                          public IBassMixerProvider {
public:
    static const TClassInfo& ClassInfo();

    // The probe's failure is logged ("Initializing audio device %d failed: %s"); the
    // device then has no logical devices. A device number the layer does not list raises.
    TBassNativePhysicalPlaybackDevice(
        const Ref<IInstanceData>& iInstance, std::int32_t iDeviceIndex);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Opens the output under a use count; EBassAudio "BASS_Init(n,rate): ..." when it
    // cannot open (an output that is open already counts as opened).
    void Acquire(std::uint32_t iExtraFlags);
    void Release();

    // IPlaybackDeviceAccess: the device mixer, opened with the output on first use.
    std::uint32_t AcquirePlaybackDevice() override;
    void ReleasePlaybackDevice() override;

    // IBassMixerProvider: a slave mixer that keeps the device mixer open.
    Ref<IBassMixer> GetMixer() override;
    bool IsMixerMuted() override { return false; }

    // The level meter of the device mixer (made on first demand); null while closed.
    Ref<ILevelInfo> GetLevelInfo();
    // Sets the layer's playback buffer length for the mixer opened next, and lowers the
    // update period below it when needed (with a warning).
    void UseBufferSize(std::uint32_t iSize);
    QString GetSummary() const { return fSummary; }

    std::int32_t GetDeviceIndex() const { return fDeviceIndex; }
    std::int32_t GetSampleRate() const { return fSampleRate; }
    std::int32_t GetMixerBufferSize() const { return fMixerBufferSize; }
    TBassNativePlaybackDeviceOptions GetOptions() const { return fOptions; }
    std::int32_t GetSpeakers() const { return static_cast<std::int32_t>(fDeviceInfo.Speakers); }
    std::int32_t GetUseCount();
    std::int32_t GetMixerUseCount();

protected:
    ~TBassNativePhysicalPlaybackDevice() override;

private:
    void Probe();
    void CreateLogicalDevices();
    void AddLogicalDevice(const QString& iID, const QString& iDisplayName, std::int32_t iChannels,
        std::int32_t iOffset);

    const std::int32_t fDeviceIndex;
    QString fDeviceName;
    QString fDriverName;
    audiolib::TOutputInfo fDeviceInfo;
    std::int32_t fSampleRate = 0;
    std::int32_t fMixerBufferSize = 100;
    TBassNativePlaybackDeviceOptions fOptions;
    QString fSummary;
    std::int32_t fUseCount = 0;
    std::uint32_t fMixerChannel = 0;
    Ref<IBassMixer> fMixerInterface;
    std::int32_t fMixerUseCount = 0;
    Ref<ILevelInfo> fLevelInfo;
};
