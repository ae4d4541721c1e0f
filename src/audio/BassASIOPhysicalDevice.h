#pragma once

// TBassASIOPhysicalDevice: one channel-level driver of the audio layer (a JACK server).
// Every driver is ignored until its configuration enables it. At construction an
// enabled driver is opened once to read its channels; every configured output group
// becomes one logical playback device "ASIO:n:a/b/..." and every input group one logical
// record device. All enabled outputs play one device mixer (mixer channel i on the i-th
// enabled output, in group order) and all enabled inputs record into one push stream,
// which the record clients split. The first user, playback or recording, starts the
// whole driver; the last one stops and closes it.
//
// Configuration, category "bass", section "ASIO Device n": "Samplerate" (the system
// rate; it must be the server's), "BufferSize" (accepted; the server sets the period),
// the options "IgnoreDevice" (on), "SampleFloat" (on), "SeparateThread" (accepted; the
// server always has its own thread), "OutputChannelGroups" and "InputChannelGroups"
// ("1,2;3,4" with channels from 1, "-" for none, empty for consecutive pairs).
//
// Threads: any thread, inside the device's update lock (after a logical device's lock,
// before the audio layer's). Audio runs on the server's process thread, which takes no
// lock of this object.

#include "audio/AudioLibRoutines.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassRecordDeviceIntf.h"

#include "core/EnumSet.h"
#include "core/UpdateObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class IBassMixer;
class ILevelInfo;
struct TEnumTypeInfo;
template <class T> const TEnumTypeInfo& EnumTypeInfo();

enum TBassASIODeviceOption : std::uint8_t { badoIgnoreDevice, badoSampleFloat, badoSeparateThread };
using TBassASIODeviceOptions = TSet<TBassASIODeviceOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TBassASIODeviceOption>();

class TBassASIOPhysicalDevice : public TUpdateObject,
                                public IRecordDeviceAccess,
                                public IPlaybackDeviceAccess,
                                public IBassMixerProvider {
public:
    static const TClassInfo& ClassInfo();

    // Failures are logged ("Error initializing ASIO device %d: %s"); devices made before
    // the failure stay.
    TBassASIOPhysicalDevice(const Ref<IInstanceData>& iInstance, std::int32_t iDeviceIndex);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Opens the driver under a count (without starting it).
    void InitDevice();
    void FreeDevice();
    // Starts the driver with all enabled outputs and inputs for its first user.
    void Acquire();
    void Release();

    std::uint32_t AcquirePlaybackDevice() override;
    void ReleasePlaybackDevice() override;
    std::uint32_t AcquireRecordDevice() override;
    void ReleaseRecordDevice() override;
    Ref<IBassMixer> GetMixer() override;
    bool IsMixerMuted() override { return false; }

    Ref<ILevelInfo> GetPlaybackLevelInfo();
    Ref<ILevelInfo> GetRecordLevelInfo();
    bool IsIgnored() const { return fIsIgnored; }
    QString GetSummary() const { return fSummary; }
    QString GetDeviceName() const { return fDeviceName; }
    std::int32_t GetInitCount();
    std::int32_t GetUseCount();
    std::uint32_t GetMixerChannel();
    std::uint32_t GetRecordChannel();
    std::uint32_t GetSplitChannel();

protected:
    ~TBassASIOPhysicalDevice() override;

private:
    // Checks the groups of one side and creates its logical devices.
    void CreateDevices(bool iInput, std::uint32_t iCount);
    void FreeChannels();

    const std::int32_t fDeviceIndex;
    QString fDeviceName;
    QString fDriverName;
    bool fIsIgnored = false;
    Ref<IBassMixer> fNoAudioMixer;
    std::int32_t fSampleRate = 0;
    std::int32_t fBufferSize = 0;
    TBassASIODeviceOptions fOptions;
    QStringList fOutputChannelNames;
    QStringList fInputChannelNames;
    std::vector<int> fEnabledOutputChannels;
    std::vector<int> fEnabledInputChannels;
    QString fOutputChannelGroups;
    QString fInputChannelGroups;
    QString fSummary;
    std::int32_t fInitCount = 0;
    std::int32_t fUseCount = 0;
    std::uint32_t fMixerChannel = 0;
    Ref<IBassMixer> fMixerInterface;
    std::uint32_t fRecordChannel = 0;
    std::uint32_t fSplitChannel = 0;
    Ref<ILevelInfo> fPlaybackLevelInfo;
    Ref<ILevelInfo> fRecordLevelInfo;
};
