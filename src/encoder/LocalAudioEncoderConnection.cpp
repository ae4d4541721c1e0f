/*
 * Routes fDownmix between two kinds of mixer: that of the chosen device while connected, that of
 * the no-audio device otherwise. DoConnect and DoDisconnect both go through MoveDownmix, which
 * records the target in fPlaybackMixer once the channel has been added. The device ID comes from
 * SetPlaybackDevice or the loaded configuration and is looked up only when DoConnect runs, so an
 * ID that matches nothing shows up there and not when it is set.
 */
#include "encoder/LocalAudioEncoderConnection.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "core/ConfigIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"
#include "core/InstanceDataIntf.h"

namespace {

const QString kPlaybackDeviceKey = QStringLiteral("PlaybackDevice");

} // namespace

const TClassInfo& TLocalAudioEncoderConnection::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLocalAudioEncoderConnection, TBaseEncoderConnection>(
            "TLocalAudioEncoderConnection",
            Attributes(ClassIDAttribute("LocalAudio"),
                ClassDescriptionAttribute("Additional local audio output")));
    return sInfo;
}

TLocalAudioEncoderConnection::TLocalAudioEncoderConnection(const Ref<IInstanceData>& iInstance)
    : TBaseEncoderConnection(iInstance)
{
    // A muted channel would play silence on the device.
    fMuteChannel = false;
}

HRESULT TLocalAudioEncoderConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILocalAudioEncoderConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseEncoderConnection::QueryInterface(iIID, oObject);
}

QString TLocalAudioEncoderConnection::GetPlaybackDevice()
{
    return ReadField(fPlaybackDevice);
}

void TLocalAudioEncoderConnection::SetPlaybackDevice(const QString& iValue)
{
    UpdateFieldDefault(fPlaybackDevice, iValue);
}

Ref<IBassMixer> TLocalAudioEncoderConnection::NoAudioMixer()
{
    return GetBassAudioModule(fInstance)->GetNoPlaybackDevice()->GetMixer();
}

// The channel leaves its old mixer first, because a BASSmix source belongs to one mixer at a time.
// With no downmix yet (0) only the mixer is recorded. If BassCheck raises, fPlaybackMixer keeps
// its former value although the channel has already left the old mixer.
void TLocalAudioEncoderConnection::MoveDownmix(const Ref<IBassMixer>& iMixer)
{
    if (fDownmix != 0) {
        audiolib::MixerChannelRemove(fDownmix);
        BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
            audiolib::MixerAddChannel(iMixer->GetChannel(), fDownmix, 0));
    }
    fPlaybackMixer = iMixer;
}

void TLocalAudioEncoderConnection::DoConnect()
{
    try {
        Ref<IPlaybackDeviceList> devices = fInstance->GetPlaybackDevices();
        const std::int32_t index = devices->IndexOfID(fPlaybackDevice);
        if (index < 0)
            throw Exception(_("Unknown playback device: %1").arg(fPlaybackDevice));
        // A listed device without IBassPlaybackDevice has no mixer to offer, so it is reported
        // like an unknown ID.
        Ref<IBassPlaybackDevice> device = Supports<IBassPlaybackDevice>(devices->GetItem(index));
        if (!device)
            throw Exception(_("Unknown playback device: %1").arg(fPlaybackDevice));
        MoveDownmix(device->GetMixer());
        SetState(ecsConnected);
    } catch (const Exception& e) {
        if (Ref<ISystemLog> log = fInstance->GetSystemLog())
            log->Log(lcError, e.Message(), {}, false);
        // The failure may have come after the channel was taken out of its mixer, hence the move
        // back. It has its own try so that a second failure cannot keep SetState(ecsError) from
        // being reached.
        try {
            MoveDownmix(NoAudioMixer());
        } catch (const Exception&) {
            // The downmix then stays out of every mixer; the error state says so.
        }
        SetState(ecsError);
    }
}

void TLocalAudioEncoderConnection::DoDisconnect()
{
    MoveDownmix(NoAudioMixer());
}

Ref<IConfigValues> TLocalAudioEncoderConnection::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseEncoderConnection::DoGetConfig();
    config->WriteString(kPlaybackDeviceKey, fPlaybackDevice);
    return config;
}

void TLocalAudioEncoderConnection::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseEncoderConnection::DoSetConfig(iConfig);
    // A configuration without the key clears the device.
    fPlaybackDevice = iConfig->ReadString(kPlaybackDeviceKey, QString());
}
