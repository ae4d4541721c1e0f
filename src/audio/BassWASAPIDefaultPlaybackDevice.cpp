/*
 * Keeps one stereo mixer channel alive and plugs it into either the no-audio mixer or the mixer of
 * a target device. The use count and the target pointer decide which, and both are changed under
 * the update lock before UpdateRouting reads them. Users hold on to the same channel throughout,
 * since only its destination moves. A non-null fCurrentDeviceMixer records that the target was
 * reached.
 */
#include "audio/BassWASAPIDefaultPlaybackDevice.h"

#include "audio/AudioLibRoutines.h"
#include "audio/AudioSystemLog.h"
#include "audio/BassMixer.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassSlaveMixer.h"
#include "audio/BassWASAPIPhysicalPlaybackDevice.h"
#include "audio/PlaybackDeviceAccessLocker.h"

#include "core/InstanceDataIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

const TClassInfo& TBassWASAPIDefaultPlaybackDevice::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassWASAPIDefaultPlaybackDevice, TUpdateObject>(
        "TBassWASAPIDefaultPlaybackDevice", Attributes());
    return sInfo;
}

TBassWASAPIDefaultPlaybackDevice::TBassWASAPIDefaultPlaybackDevice(
    const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    fNoAudioMixer = FindNoAudioMixer(fInstance);
    // A decoding channel makes no sound itself and is pulled by the mixer it is plugged into;
    // NonStop keeps it delivering silence while it has no sources.
    fMixerChannel = audiolib::CreateMixerStream(
        static_cast<std::uint32_t>(fInstance->GetSystemSampleRate()), 2,
        audiolib::flags::StreamDecode | audiolib::mixer::NonStop | audiolib::flags::SampleFloat);
    BassCheck(QStringLiteral("BASS_StreamCreate"), fMixerChannel != 0);
    fMixerInterface = Ref<IBassMixer>(NewObject<TBassMixer>(fInstance, fMixerChannel, 1));
    if (fNoAudioMixer)
        audiolib::MixerAddChannel(fNoAudioMixer->GetChannel(), fMixerChannel, 0);
}

TBassWASAPIDefaultPlaybackDevice::~TBassWASAPIDefaultPlaybackDevice()
{
    audiolib::MixerChannelRemove(fMixerChannel);
    // The references go first and the channel last, because fMixerInterface was built on that
    // channel handle.
    fCurrentDeviceMixer = nullptr;
    fMixerInterface = nullptr;
    audiolib::FreeChannel(fMixerChannel);
}

HRESULT TBassWASAPIDefaultPlaybackDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaybackDeviceAccess, IBassMixerProvider>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TBassWASAPIDefaultPlaybackDevice::UpdateRouting()
{
    // The channel is unplugged first, as it can be a source of only one mixer at a time.
    audiolib::MixerChannelRemove(fMixerChannel);
    if (fUseCount > 0 && fCurrentDevice) {
        try {
            // The previous target is let go of only once the new one is held.
            Ref<IBassMixer> target = fCurrentDevice->GetMixer();
            fCurrentDeviceMixer = target;
            audiolib::MixerAddChannel(fCurrentDeviceMixer->GetChannel(), fMixerChannel, 0);
            return;
        } catch (const std::exception& e) {
            // The target's acquisition was undone with its lock object; the sound stays
            // on the no-audio clock until the next change.
            LogAudioMessage(fInstance.get(), lcError,
                _("Error opening audio device %1: %2")
                    .arg(fCurrentDevice->GetDeviceName(), AudioExceptionText(e)));
        }
    }
    // Reached when unused, without a target, or after a failed opening. Dropping the reference
    // lets go of the former target's mixer and makes IsRoutedToTarget answer false.
    fCurrentDeviceMixer = nullptr;
    if (fNoAudioMixer)
        audiolib::MixerAddChannel(fNoAudioMixer->GetChannel(), fMixerChannel, 0);
}

std::uint32_t TBassWASAPIDefaultPlaybackDevice::AcquirePlaybackDevice()
{
    TUpdateScope update(this);
    // Only the first user moves the sound. The count is raised before the call because
    // UpdateRouting tests it. A target that fails to open with a standard exception is handled
    // there, so the caller still gets a working channel.
    if (fUseCount++ == 0)
        UpdateRouting();
    return fMixerChannel;
}

void TBassWASAPIDefaultPlaybackDevice::ReleasePlaybackDevice()
{
    TUpdateScope update(this);
    if (fUseCount <= 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    // At zero, UpdateRouting sees no users and goes back to the no-audio mixer.
    if (--fUseCount == 0)
        UpdateRouting();
}

void TBassWASAPIDefaultPlaybackDevice::SetTargetDevice(TBassWASAPIPhysicalPlaybackDevice* iDevice)
{
    TUpdateScope update(this);
    if (iDevice == fCurrentDevice)
        return;
    // The pointer is kept without a reference, so the owner must set another target or null before
    // it frees the device.
    fCurrentDevice = iDevice;
    UpdateRouting();
}

TBassWASAPIPhysicalPlaybackDevice* TBassWASAPIDefaultPlaybackDevice::GetTargetDevice()
{
    TReadScope read(this);
    return fCurrentDevice;
}

bool TBassWASAPIDefaultPlaybackDevice::IsRoutedToTarget()
{
    TReadScope read(this);
    return fCurrentDeviceMixer != nullptr;
}

Ref<IBassMixer> TBassWASAPIDefaultPlaybackDevice::GetMixer()
{
    TUpdateScope update(this);
    // The slave mixer works on the shared fMixerInterface and is handed a locker made for this
    // device's access interface.
    Ref<IInterface> locker(new TPlaybackDeviceAccessLocker(
        Ref<IPlaybackDeviceAccess>(static_cast<IPlaybackDeviceAccess*>(this))));
    return Ref<IBassMixer>(NewObject<TBassSlaveMixer>(fInstance, fMixerInterface, locker));
}
