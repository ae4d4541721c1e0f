#pragma once

// TBaseBassWASAPIPhysicalDevice: what an endpoint output and input share: its number in
// the audio layer's endpoint list, name and identifier, the endpoint's own format, and
// the configuration of category "bass", section "WASAPI Playback Device <id>" or
// "WASAPI Record Device <id>": "Mode" ("Shared", the default for any other text, or
// "Exclusive"), "SampleRate" and "Channels" (used as they stand in exclusive mode, 0
// by default), "BufferSize" (ms, 50), "UpdatePeriod" (ms, 0: the layer's own) and the
// options "EventDrivenBuffering" and "RawMode" (accepted; the sound server has no such
// modes). Shared mode uses the endpoint's own format.
//
// Threads: any thread, inside the device's update lock; notifications from the
// manager's message thread.

#include "core/EnumSet.h"
#include "core/UpdateObject.h"

#include "platform/audiolib/EndpointLib.h"

#include <QString>

#include <cstdint>

class ILevelInfo;
struct TEnumTypeInfo;
template <class T> const TEnumTypeInfo& EnumTypeInfo();

enum TWASAPIMode : std::uint8_t { wmShared, wmExclusive };
template <> const TEnumTypeInfo& EnumTypeInfo<TWASAPIMode>();

enum TWASAPIOption : std::uint8_t { woEventDrivenBuffering, woRawMode };
using TWASAPIOptions = TSet<TWASAPIOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TWASAPIOption>();

class TBaseBassWASAPIPhysicalDevice : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo();

    // Reads the configuration of the endpoint iDeviceIndex described by iInfo.
    TBaseBassWASAPIPhysicalDevice(const Ref<IInstanceData>& iInstance, std::int32_t iDeviceIndex,
        const audiolib::TEndpointInfo& iInfo, bool iInput);

    // Takes the endpoint's name and format again (after it came back).
    void UpdateWASAPIInfo(const audiolib::TEndpointInfo& iInfo);
    // A notification of the layer (audiolib::endpointnotify) for this endpoint.
    void WASAPINotify(std::uint32_t iNotify);
    QString GetSummary();
    virtual Ref<ILevelInfo> GetLevelInfo() = 0;

    std::int32_t GetDeviceIndex() const { return fDeviceIndex; }
    QString GetDeviceName();
    QString GetDeviceID() const { return fDeviceID; }
    TWASAPIMode GetMode() const { return fMode; }
    std::int32_t GetEffectiveChannels();
    std::int32_t GetEffectiveSampleRate();

protected:
    virtual void DeviceEnabled() { }
    virtual void DeviceDisabled() { }
    QString GetConfigSection() const;
    // The layer's open flags of the mode and options (iAutoFormat for outputs).
    std::uint32_t InitFlags(bool iAutoFormat) const;
    // Opens the endpoint on iChannel and starts it; logs iWarning's form when its format
    // is not the one asked for. Raises EBassAudio with the failed step; the endpoint is
    // closed again then.
    void InitAndStart(audiolib::THandle iChannel, const QString& iWarning);

    const std::int32_t fDeviceIndex;
    const bool fInput;
    QString fDeviceName;
    QString fDeviceID;
    std::int32_t fSharedSampleRate = 0;
    std::int32_t fSharedChannels = 0;
    TWASAPIMode fMode = wmShared;
    std::int32_t fSampleRate = 0;
    std::int32_t fChannels = 0;
    std::int32_t fBufferSize = 50;
    std::int32_t fUpdatePeriod = 0;
    TWASAPIOptions fOptions;
    std::int32_t fEffectiveChannels = 0;
    std::int32_t fEffectiveSampleRate = 0;
};
