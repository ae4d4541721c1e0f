/*
 * Opens a stereo float mixer on the silent output at the first GetMixer call and returns the same
 * wrapper from then on. The update scope covers the check and the creation, so concurrent first
 * calls do not open two.
 */
#include "audio/StandInNoAudioMixerProvider.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassMixer.h"

#include "core/UpdateScope.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/MixerLib.h"

const TClassInfo& TStandInNoAudioMixerProvider::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TStandInNoAudioMixerProvider, TUpdateObject>(
        "TStandInNoAudioMixerProvider", Attributes());
    return sInfo;
}

TStandInNoAudioMixerProvider::TStandInNoAudioMixerProvider(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

TStandInNoAudioMixerProvider::~TStandInNoAudioMixerProvider()
{
    // The wrapper uses the channel handle, so this reference is dropped before the channel is
    // freed.
    fMixerInterface = nullptr;
    if (fMixerChannel != 0)
        audiolib::FreeChannel(fMixerChannel);
}

HRESULT TStandInNoAudioMixerProvider::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassMixerProvider>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<IBassMixer> TStandInNoAudioMixerProvider::GetMixer()
{
    TUpdateScope update(this);
    if (!fMixerInterface) {
        // NonStop keeps the mixer running while it has no sources.
        const audiolib::THandle mixer = audiolib::CreateMixerStream(
            static_cast<std::uint32_t>(fInstance->GetSystemSampleRate()), 2,
            audiolib::flags::SampleFloat | audiolib::mixer::NonStop);
        BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), mixer != 0);
        // Output 0 is the layer's silent device; the module initialized it.
        if (!audiolib::SetDevice(0) || !audiolib::ChannelPlay(mixer, false)) {
            // The error text is read before FreeChannel, which may replace the library's last
            // error.
            const QString text
                = BassErrorToString(static_cast<std::int32_t>(audiolib::LastError()));
            audiolib::FreeChannel(mixer);
            throw EBassAudio(QStringLiteral("BASS_ChannelPlay: %1").arg(text));
        }
        // Stored only once the mixer plays, so after a failed start the next call tries again from
        // the beginning.
        fMixerChannel = mixer;
        fMixerInterface = Ref<IBassMixer>(NewObject<TBassMixer>(fInstance, mixer, 1));
    }
    return fMixerInterface;
}
