#include "audio/BassWASAPIPhysicalPlaybackDevice.h"

#include "audio/AudioLibRoutines.h"
#include "audio/AudioSystemLog.h"
#include "audio/BassLevelInfo.h"
#include "audio/BassMixer.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassSlaveMixer.h"
#include "audio/PlaybackDeviceAccessLocker.h"

#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

const TClassInfo& TBassWASAPIPhysicalPlaybackDevice::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassWASAPIPhysicalPlaybackDevice, TBaseBassWASAPIPhysicalDevice>(
            "TBassWASAPIPhysicalPlaybackDevice", Attributes());
    return sInfo;
}

TBassWASAPIPhysicalPlaybackDevice::TBassWASAPIPhysicalPlaybackDevice(
    const Ref<IInstanceData>& iInstance, std::int32_t iDeviceIndex,
    const audiolib::TEndpointInfo& iInfo)
    : TBaseBassWASAPIPhysicalDevice(iInstance, iDeviceIndex, iInfo, false)
{
}

TBassWASAPIPhysicalPlaybackDevice::~TBassWASAPIPhysicalPlaybackDevice()
{
    FreeMixer();
}

HRESULT TBassWASAPIPhysicalPlaybackDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaybackDeviceAccess, IBassMixerProvider>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassWASAPIPhysicalDevice::QueryInterface(iIID, oObject);
}

std::uint32_t TBassWASAPIPhysicalPlaybackDevice::AcquirePlaybackDevice()
{
    TUpdateScope update(this);
    if (fMixerChannel == 0) {
        const audiolib::THandle mixer
            = audiolib::CreateMixerStream(static_cast<std::uint32_t>(fEffectiveSampleRate),
                static_cast<std::uint32_t>(fEffectiveChannels),
                audiolib::flags::StreamDecode | audiolib::mixer::NonStop
                    | audiolib::flags::SampleFloat);
        BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), mixer != 0);
        fMixerChannel = mixer;
        fMixerInterface = Ref<IBassMixer>(NewObject<TBassMixer>(fInstance, mixer, 1));
        try {
            StartDevice();
        } catch (const std::exception& e) {
            // The opener's GetMixer reports it; the device stays closed.
            LogAudioMessage(fInstance.get(), lcDebug,
                QStringLiteral("WASAPI device %1 did not start: %2")
                    .arg(fDeviceName, AudioExceptionText(e)));
            fMixerInterface = nullptr;
            audiolib::FreeChannel(fMixerChannel);
            fMixerChannel = 0;
        }
    }
    ++fUseCount;
    return fMixerChannel;
}

void TBassWASAPIPhysicalPlaybackDevice::ReleasePlaybackDevice()
{
    TUpdateScope update(this);
    if (fUseCount <= 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    if (--fUseCount == 0)
        FreeMixer();
}

void TBassWASAPIPhysicalPlaybackDevice::StartDevice()
{
    InitAndStart(fMixerChannel,
        QStringLiteral(
            "WASAPI device %1 using different parameters (%2/%3) than expected (%4/%5)"));
    fDeviceStarted = true;
}

void TBassWASAPIPhysicalPlaybackDevice::StopDevice()
{
    if (!fDeviceStarted)
        return;
    audiolib::EndpointStop(fDeviceIndex, true);
    audiolib::EndpointFree(fDeviceIndex);
    fDeviceStarted = false;
}

void TBassWASAPIPhysicalPlaybackDevice::FreeMixer()
{
    if (fMixerChannel == 0)
        return;
    StopDevice();
    if (fNoAudioMixer) {
        audiolib::MixerChannelRemove(fMixerChannel);
        fNoAudioMixer = nullptr;
    }
    // The meter goes before its channel.
    fLevelInfo = nullptr;
    fMixerInterface = nullptr;
    audiolib::FreeChannel(fMixerChannel);
    fMixerChannel = 0;
}

Ref<IBassMixer> TBassWASAPIPhysicalPlaybackDevice::GetMixer()
{
    TUpdateScope update(this);
    Ref<IInterface> locker(new TPlaybackDeviceAccessLocker(
        Ref<IPlaybackDeviceAccess>(static_cast<IPlaybackDeviceAccess*>(this))));
    if (!fMixerInterface)
        throw EBassAudio(_("Audio device %1 could not be opened").arg(fDeviceName));
    return Ref<IBassMixer>(NewObject<TBassSlaveMixer>(fInstance, fMixerInterface, locker));
}

Ref<ILevelInfo> TBassWASAPIPhysicalPlaybackDevice::GetLevelInfo()
{
    TUpdateScope update(this);
    if (!fLevelInfo && fMixerChannel != 0)
        fLevelInfo = Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, fMixerChannel, -999));
    return fLevelInfo;
}

void TBassWASAPIPhysicalPlaybackDevice::DeviceDisabled()
{
    if (fMixerChannel == 0 || !fDeviceStarted)
        return;
    StopDevice();
    fNoAudioMixer = FindNoAudioMixer(fInstance);
    if (fNoAudioMixer)
        audiolib::MixerAddChannel(fNoAudioMixer->GetChannel(), fMixerChannel, 0);
    LogAudioMessage(fInstance.get(), lcError,
        _("WASAPI device %1 disappeared, audio is disabled").arg(fDeviceName));
}

void TBassWASAPIPhysicalPlaybackDevice::DeviceEnabled()
{
    if (fMixerChannel == 0 || fDeviceStarted)
        return;
    audiolib::MixerChannelRemove(fMixerChannel);
    try {
        StartDevice();
        fNoAudioMixer = nullptr;
        LogAudioMessage(fInstance.get(), lcInfo, _("WASAPI device %1 reappeared").arg(fDeviceName));
    } catch (const std::exception& e) {
        if (fNoAudioMixer)
            audiolib::MixerAddChannel(fNoAudioMixer->GetChannel(), fMixerChannel, 0);
        LogAudioMessage(fInstance.get(), lcError,
            _("WASAPI device %1 reappeared, but restart failed: %2")
                .arg(fDeviceName, AudioExceptionText(e)));
    }
}

std::int32_t TBassWASAPIPhysicalPlaybackDevice::GetUseCount()
{
    TReadScope read(this);
    return fUseCount;
}

bool TBassWASAPIPhysicalPlaybackDevice::IsDeviceStarted()
{
    TReadScope read(this);
    return fDeviceStarted;
}

bool TBassWASAPIPhysicalPlaybackDevice::IsParked()
{
    TReadScope read(this);
    return fMixerChannel != 0 && !fDeviceStarted && fNoAudioMixer;
}
