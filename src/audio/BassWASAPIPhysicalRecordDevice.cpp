#include "audio/BassWASAPIPhysicalRecordDevice.h"

#include "audio/AudioLibRoutines.h"
#include "audio/AudioSystemLog.h"
#include "audio/BassLevelInfo.h"
#include "audio/BassMixerIntf.h"

#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

const TClassInfo& TBassWASAPIPhysicalRecordDevice::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassWASAPIPhysicalRecordDevice, TBaseBassWASAPIPhysicalDevice>(
            "TBassWASAPIPhysicalRecordDevice", Attributes());
    return sInfo;
}

TBassWASAPIPhysicalRecordDevice::TBassWASAPIPhysicalRecordDevice(
    const Ref<IInstanceData>& iInstance, std::int32_t iDeviceIndex,
    const audiolib::TEndpointInfo& iInfo)
    : TBaseBassWASAPIPhysicalDevice(iInstance, iDeviceIndex, iInfo, true)
{
}

TBassWASAPIPhysicalRecordDevice::~TBassWASAPIPhysicalRecordDevice()
{
    if (fUseCount > 0)
        FreeMixer();
}

HRESULT TBassWASAPIPhysicalRecordDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecordDeviceAccess>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassWASAPIPhysicalDevice::QueryInterface(iIID, oObject);
}

std::uint32_t TBassWASAPIPhysicalRecordDevice::AcquireRecordDevice()
{
    TUpdateScope update(this);
    if (fUseCount == 0) {
        try {
            // The no-audio clock keeps the split buffer moving, also while the endpoint
            // is gone.
            fNoAudioMixer = FindNoAudioMixer(fInstance);
            CreateClockedRecordMixer(static_cast<std::uint32_t>(fEffectiveSampleRate),
                static_cast<std::uint32_t>(fEffectiveChannels), fNoAudioMixer, fMixerChannel,
                fSplitChannel);
            fLevelInfo = Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, fMixerChannel, -999));
            StartDevice();
        } catch (...) {
            FreeMixer();
            throw;
        }
    }
    ++fUseCount;
    return fMixerChannel;
}

void TBassWASAPIPhysicalRecordDevice::ReleaseRecordDevice()
{
    TUpdateScope update(this);
    if (fUseCount <= 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    if (--fUseCount == 0)
        FreeMixer();
}

void TBassWASAPIPhysicalRecordDevice::StartDevice()
{
    fRecordChannel = audiolib::CreatePushStream(static_cast<std::uint32_t>(fEffectiveSampleRate),
        static_cast<std::uint32_t>(fEffectiveChannels),
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
    BassCheck(QStringLiteral("BASS_StreamCreate"), fRecordChannel != 0);
    try {
        BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
            audiolib::MixerAddChannel(fMixerChannel, fRecordChannel, 0));
        InitAndStart(fRecordChannel,
            QStringLiteral("WASAPI record device %1 using different parameters (%2/%3) than "
                           "expected (%4/%5)"));
    } catch (...) {
        audiolib::FreeChannel(fRecordChannel);
        fRecordChannel = 0;
        throw;
    }
    fDeviceStarted = true;
}

void TBassWASAPIPhysicalRecordDevice::StopDevice()
{
    if (fDeviceStarted) {
        audiolib::EndpointStop(fDeviceIndex, true);
        audiolib::EndpointFree(fDeviceIndex);
    }
    if (fRecordChannel != 0)
        audiolib::FreeChannel(fRecordChannel);
    fRecordChannel = 0;
    fDeviceStarted = false;
}

void TBassWASAPIPhysicalRecordDevice::FreeMixer()
{
    StopDevice();
    fLevelInfo = nullptr;
    if (fSplitChannel != 0)
        audiolib::FreeChannel(fSplitChannel);
    if (fMixerChannel != 0)
        audiolib::FreeChannel(fMixerChannel);
    fSplitChannel = 0;
    fMixerChannel = 0;
    fNoAudioMixer = nullptr;
}

Ref<ILevelInfo> TBassWASAPIPhysicalRecordDevice::GetLevelInfo()
{
    TReadScope read(this);
    return fLevelInfo;
}

void TBassWASAPIPhysicalRecordDevice::DeviceDisabled()
{
    if (fMixerChannel == 0 || !fDeviceStarted)
        return;
    StopDevice();
    LogAudioMessage(fInstance.get(), lcError,
        _("WASAPI device %1 disappeared, audio is disabled").arg(fDeviceName));
}

void TBassWASAPIPhysicalRecordDevice::DeviceEnabled()
{
    if (fMixerChannel == 0 || fDeviceStarted)
        return;
    try {
        StartDevice();
        LogAudioMessage(fInstance.get(), lcInfo, _("WASAPI device %1 reappeared").arg(fDeviceName));
    } catch (const std::exception& e) {
        LogAudioMessage(fInstance.get(), lcError,
            _("WASAPI device %1 reappeared, but restart failed: %2")
                .arg(fDeviceName, AudioExceptionText(e)));
    }
}

std::int32_t TBassWASAPIPhysicalRecordDevice::GetUseCount()
{
    TReadScope read(this);
    return fUseCount;
}

bool TBassWASAPIPhysicalRecordDevice::IsDeviceStarted()
{
    TReadScope read(this);
    return fDeviceStarted;
}
