#pragma once

// TBassNativePhysicalRecordDevice: one input of the audio layer's device list. It adds
// one logical record device "BASS:n" to the instance's record list and, while in use,
// records into a push stream (RecordChannel) whose first split stream (SplitChannel)
// the recording callback drains, so that the clients' slave splits keep moving.
//
// Configuration, category "bass", section "Record Device n": "Samplerate" (the system
// rate), "Channels" (2) and "SampleFloat" (on; the layer records floats either way).
//
// Threads: any thread, inside the device's update lock; the recording callback runs on
// the layer's recording thread and uses only the two handles.

#include "audio/BassRecordDeviceIntf.h"

#include "core/EnumSet.h"
#include "core/UpdateObject.h"

#include <QString>

#include <atomic>
#include <cstdint>

class ILevelInfo;
struct TEnumTypeInfo;
template <class T> const TEnumTypeInfo& EnumTypeInfo();

enum TBassNativeRecordDeviceOption : std::uint8_t { bnrdoSampleFloat };
using TBassNativeRecordDeviceOptions = TSet<TBassNativeRecordDeviceOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TBassNativeRecordDeviceOption>();

class TBassNativePhysicalRecordDevice : public TUpdateObject, public IRecordDeviceAccess {
public:
    static const TClassInfo& ClassInfo();

    // EBassAudio "BASS_RecordDeviceInfo(n): ..." for a number the layer does not list.
    TBassNativePhysicalRecordDevice(const Ref<IInstanceData>& iInstance, std::int32_t iDevice);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint32_t AcquireRecordDevice() override;
    // EAssertionFailed "Assertion failure" without a matching acquisition.
    void ReleaseRecordDevice() override;

    // The level meter of the recording (made on first demand); null while it is stopped.
    Ref<ILevelInfo> GetLevelInfo();
    QString GetSummary() const { return fSummary; }
    bool IsSampleFloat() const { return fOptions.Contains(bnrdoSampleFloat); }
    std::int32_t GetUseCount();

protected:
    ~TBassNativePhysicalRecordDevice() override;

private:
    struct TRecordChannelPair {
        std::atomic<std::uint32_t> RecordChannel { 0 };
        std::atomic<std::uint32_t> SplitChannel { 0 };
    };

    static bool RecordProc(
        std::uint32_t iRecord, const void* iBuffer, std::uint32_t iLength, void* iUser);
    void StopAndFree();

    const std::int32_t fDevice;
    QString fDeviceName;
    std::int32_t fSampleRate = 0;
    std::int32_t fChannels = 2;
    TBassNativeRecordDeviceOptions fOptions;
    QString fSummary;
    std::int32_t fUseCount = 0;
    std::uint32_t fRecordHandle = 0;
    TRecordChannelPair fChannelPair;
    Ref<ILevelInfo> fLevelInfo;
};
