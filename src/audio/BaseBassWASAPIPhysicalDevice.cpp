/*
 * Combines an endpoint's own description with its stored settings, and opens and starts the
 * endpoint with the result. Construction loads the settings first and then takes the endpoint's
 * format, because the mode decides which of the two becomes the effective format. InitAndStart
 * later opens the endpoint with flags built from mode and options, and compares the format the
 * layer reports with that effective one. Notifications end in the DeviceEnabled and DeviceDisabled
 * hooks, which do nothing unless a descendant overrides them.
 */
#include "audio/BaseBassWASAPIPhysicalDevice.h"

#include "audio/AudioLibRoutines.h"
#include "audio/AudioSystemLog.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceAccess.h"
#include "core/UpdateScope.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TWASAPIMode>()
{
    // Both text lists follow the order in which the enumerators are declared, so a new mode needs
    // its entry at the same position in each.
    static const TEnumTypeInfo kInfo {
        "TWASAPIMode",
        "wm",
        { "wmShared", "wmExclusive" },
        { "Shared", "Exclusive" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TWASAPIOption>()
{
    static const TEnumTypeInfo kInfo {
        "TWASAPIOption",
        "wo",
        { "woEventDrivenBuffering", "woRawMode" },
        { "Use event-driven buffering", "Raw mode (disable enhancements)" },
        {},
    };
    return kInfo;
}

const TClassInfo& TBaseBassWASAPIPhysicalDevice::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseBassWASAPIPhysicalDevice, TUpdateObject>(
        "TBaseBassWASAPIPhysicalDevice", Attributes());
    return sInfo;
}

TBaseBassWASAPIPhysicalDevice::TBaseBassWASAPIPhysicalDevice(const Ref<IInstanceData>& iInstance,
    std::int32_t iDeviceIndex, const audiolib::TEndpointInfo& iInfo, bool iInput)
    : TUpdateObject(iInstance)
    , fDeviceIndex(iDeviceIndex)
    , fInput(iInput)
    , fDeviceID(iInfo.Id)
{
    const QString category = QStringLiteral("bass");
    // The section name contains fDeviceID, which is why the identifier is already set in the
    // initializer list and not left to UpdateWASAPIInfo.
    const QString section = GetConfigSection();
    Ref<IConfiguration> config = InstanceConfig(fInstance);
    int mode = wmShared;
    // Text that names no mode selects shared mode; the assignment makes that hold whatever the
    // failed conversion left in the variable.
    if (!EnumKeyToValue(&EnumTypeInfo<TWASAPIMode>(),
            config->ReadString(category, section, QStringLiteral("Mode"), QStringLiteral("Shared")),
            mode))
        mode = wmShared;
    fMode = static_cast<TWASAPIMode>(mode);
    fSampleRate = config->ReadInteger(category, section, QStringLiteral("SampleRate"), 0);
    fChannels = config->ReadInteger(category, section, QStringLiteral("Channels"), 0);
    fBufferSize = config->ReadInteger(category, section, QStringLiteral("BufferSize"), 50);
    fUpdatePeriod = config->ReadInteger(category, section, QStringLiteral("UpdatePeriod"), 0);
    fOptions = TEnumSet<TWASAPIOption>::FromConfig(config, category, section, TWASAPIOptions {});
    // Has to come last: it picks the effective format from fMode, fSampleRate and fChannels, which
    // must be loaded by then.
    UpdateWASAPIInfo(iInfo);
}

QString TBaseBassWASAPIPhysicalDevice::GetConfigSection() const
{
    // Playback and recording use different section names, so an input and an output never share
    // settings even with equal identifiers.
    return (fInput ? QStringLiteral("WASAPI Record Device %1")
                   : QStringLiteral("WASAPI Playback Device %1"))
        .arg(fDeviceID);
}

void TBaseBassWASAPIPhysicalDevice::UpdateWASAPIInfo(const audiolib::TEndpointInfo& iInfo)
{
    TUpdateScope update(this);
    fDeviceName = (iInfo.Flags & audiolib::devflag::Loopback)
        ? QStringLiteral("Loopback: ") + iInfo.Name
        : iInfo.Name;
    fDeviceID = iInfo.Id;
    fSharedSampleRate = static_cast<std::int32_t>(iInfo.MixRate);
    fSharedChannels = static_cast<std::int32_t>(iInfo.MixChannels);
    // With 2 channels at 44100 configured on an endpoint that mixes 6 channels at 48000, exclusive
    // mode yields 2 and 44100, shared mode 6 and 48000. A setting left at 0 stays 0 in exclusive
    // mode.
    fEffectiveChannels = fMode == wmExclusive ? fChannels : fSharedChannels;
    fEffectiveSampleRate = fMode == wmExclusive ? fSampleRate : fSharedSampleRate;
}

void TBaseBassWASAPIPhysicalDevice::WASAPINotify(std::uint32_t iNotify)
{
    // The hooks run inside this update scope. A failed endpoint is handled like a disabled one,
    // and other codes change nothing.
    TUpdateScope update(this);
    switch (iNotify) {
    case audiolib::endpointnotify::Enabled:
        DeviceEnabled();
        break;
    case audiolib::endpointnotify::Disabled:
    case audiolib::endpointnotify::Fail:
        DeviceDisabled();
        break;
    default:
        break;
    }
}

QString TBaseBassWASAPIPhysicalDevice::GetSummary()
{
    TReadScope read(this);
    // Shows the configured rate and channel count, not the effective ones, so in shared mode these
    // numbers can differ from the format in use.
    return QStringLiteral("%1, Mode=%2, SampleRate=%3, Channels=%4, BufferSize=%5, Options=%6")
        .arg(fDeviceName, EnumValueToKey(&EnumTypeInfo<TWASAPIMode>(), fMode))
        .arg(fSampleRate)
        .arg(fChannels)
        .arg(fBufferSize)
        .arg(EnumSetBitsToString(EnumTypeInfo<TWASAPIOption>(), fOptions.Bits()));
}

QString TBaseBassWASAPIPhysicalDevice::GetDeviceName()
{
    TReadScope read(this);
    return fDeviceName;
}

std::int32_t TBaseBassWASAPIPhysicalDevice::GetEffectiveChannels()
{
    TReadScope read(this);
    return fEffectiveChannels;
}

std::int32_t TBaseBassWASAPIPhysicalDevice::GetEffectiveSampleRate()
{
    TReadScope read(this);
    return fEffectiveSampleRate;
}

std::uint32_t TBaseBassWASAPIPhysicalDevice::InitFlags(bool iAutoFormat) const
{
    // The flags are independent bits: an input in exclusive mode with event-driven buffering gets
    // Exclusive and Event together, without AutoFormat.
    std::uint32_t flags = iAutoFormat ? audiolib::endpointinit::AutoFormat : 0;
    if (fMode == wmExclusive)
        flags |= audiolib::endpointinit::Exclusive;
    if (fOptions.Contains(woEventDrivenBuffering))
        flags |= audiolib::endpointinit::Event;
    if (fOptions.Contains(woRawMode))
        flags |= audiolib::endpointinit::Raw;
    return flags;
}

void TBaseBassWASAPIPhysicalDevice::InitAndStart(
    audiolib::THandle iChannel, const QString& iWarning)
{
    // The settings are in milliseconds and the layer takes seconds, so 50 becomes 0.05; the float
    // divisor keeps the fraction that an integer division would drop. Only outputs ask for
    // AutoFormat. A failure here throws before the try block, when there is no opened endpoint to
    // free.
    BassCheck(QStringLiteral("BASS_WASAPI_Init"),
        audiolib::EndpointInit(fDeviceIndex, 0, 0, InitFlags(!fInput), fBufferSize / 1000.0f,
            fUpdatePeriod / 1000.0f, iChannel));
    // From here on the endpoint is open, so an exception from any later step must free it before
    // passing on to the caller.
    try {
        audiolib::TEndpointStreamInfo info;
        BassCheck(
            QStringLiteral("BASS_WASAPI_GetInfo"), audiolib::EndpointGetInfo(fDeviceIndex, info));
        // A differing format is only reported, and the start still goes ahead. The warning text
        // receives, in this order, the device name, the actual rate and channels, then the
        // expected rate and channels.
        if (static_cast<std::int32_t>(info.Rate) != fEffectiveSampleRate
            || static_cast<std::int32_t>(info.Channels) != fEffectiveChannels)
            LogAudioMessage(fInstance.get(), lcWarning,
                iWarning.arg(fDeviceName)
                    .arg(info.Rate)
                    .arg(info.Channels)
                    .arg(fEffectiveSampleRate)
                    .arg(fEffectiveChannels));
        BassCheck(QStringLiteral("BASS_WASAPI_Start"), audiolib::EndpointStart(fDeviceIndex));
    } catch (...) {
        audiolib::EndpointFree(fDeviceIndex);
        throw;
    }
}
