#include "audio/BaseBassFileAudioSource.h"

#include "audio/BassPlaybackDeviceIntf.h"
#include "core/PlaybackDeviceSet.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassMixerIntf.h"

#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

const TClassInfo& TBaseBassFileAudioSource::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseBassFileAudioSource, TBaseBassCueableSource>(
            "TBaseBassFileAudioSource", Attributes());
    return sInfo;
}

TBaseBassFileAudioSource::TBaseBassFileAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    const Ref<IBassMixer>& iMixer)
    : TBaseBassCueableSource(iInstance, iItem, iPlaybackDeviceID, iMixer)
    , fChannelCreateFlags(fModule ? fModule->GetCreateFlags(iItem) : 0)
{
}

TBaseBassFileAudioSource::~TBaseBassFileAudioSource()
{
    LeaveMixer();
    fPluggedIn = false;
}

void TBaseBassFileAudioSource::SetupChannel()
{
    // With boPitching, a channel of one or two channels plays through a tempo stream,
    // which takes it over; a surround channel stays as it is and refuses tempo and pitch.
    if (fModule && fModule->GetOptions().Contains(boPitching)) {
        if (fChannel == 0)
            throw EBassAudio(BassErrorToString(static_cast<std::int32_t>(audiolib::LastError())));
        audiolib::TChannelInfo info;
        audiolib::GetChannelInfo(fChannel, info);
        if (info.Channels <= 2) {
            const audiolib::THandle tempo = audiolib::CreateTempoStream(
                fChannel, fChannelCreateFlags | audiolib::flags::StreamDecode);
            if (tempo == 0) {
                const auto error = static_cast<std::int32_t>(audiolib::LastError());
                audiolib::FreeChannel(fChannel);
                fChannel = 0;
                throw EBassAudio(BassErrorToString(error));
            }
            fChannel = tempo;
        }
    }
    TBaseBassCueableSource::SetupChannel();
    fMatrixFlags = 0;
    GetRegionMixMatrix(*fMixer, fChannel, 0, fMatrix, fMatrixFlags);
}

void TBaseBassFileAudioSource::JoinMixer()
{
    const audiolib::THandle mixer = fMixer->GetChannel();
    if (fMatrixFlags == audiolib::mixer::ChanMatrix) {
        // Joins paused, so it stays silent until its matrix is in place.
        audiolib::MixerAddChannel(
            mixer, fChannel, audiolib::mixer::ChanMatrix | audiolib::mixer::ChanPause);
        audiolib::MixerChannelSetMatrix(fChannel, fMatrix.data());
        audiolib::MixerChannelFlags(fChannel, 0, audiolib::mixer::ChanPause);
    } else {
        audiolib::MixerAddChannel(mixer, fChannel, fMatrixFlags);
    }
    fMixer->SourceAdded(fChannel);
}

void TBaseBassFileAudioSource::LeaveMixer()
{
    if (!fPluggedIn || fChannel == 0)
        return;
    audiolib::MixerChannelRemove(fChannel);
    if (fMixer)
        fMixer->SourceRemoved(fChannel);
}

void TBaseBassFileAudioSource::DoStart()
{
    if (fPluggedIn || fChannel == 0)
        return;
    // A fade-out left the volume at 0.
    audiolib::SetAttribute(fChannel, audiolib::TAttribute::Volume, 1.0f);
    JoinMixer();
    fPluggedIn = true;
}

void TBaseBassFileAudioSource::DoPause()
{
    LeaveMixer();
    fPluggedIn = false;
}

void TBaseBassFileAudioSource::Pause()
{
    TUpdateScope update(this);
    // Cue mode plugs the channel in without playing.
    if (!fIsPlaying)
        DoPause();
    else
        TBaseBassCueableSource::Pause();
    update.End();
}

void TBaseBassFileAudioSource::Stop()
{
    TUpdateScope update(this);
    if (!fIsPlaying && fPluggedIn)
        DoStop();
    else
        TBaseBassCueableSource::Stop();
    update.End();
}

void TBaseBassFileAudioSource::DoStop()
{
    DoPause();
    SeekChannel(0);
}

void TBaseBassFileAudioSource::DoSetTempo(float iValue)
{
    audiolib::SetAttribute(fChannel, audiolib::TAttribute::Tempo, iValue);
}

void TBaseBassFileAudioSource::DoSetPitch(float iValue)
{
    audiolib::SetAttribute(fChannel, audiolib::TAttribute::TempoPitch, iValue);
}

void TBaseBassFileAudioSource::MoveChannel(std::int64_t iBytes)
{
    if (fPluggedIn)
        audiolib::MixerChannelSetPosition(fChannel, iBytes);
    else
        audiolib::SetPosition(fChannel, iBytes);
}

bool TBaseBassFileAudioSource::CanChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    return Supports<IBassPlaybackDevice>(iDevices.Device) != nullptr;
}

void TBaseBassFileAudioSource::ChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    Ref<IBassPlaybackDevice> device = Supports<IBassPlaybackDevice>(iDevices.Device);
    if (!device)
        throw EBassAudio(
            QStringLiteral("ChangeDevices: the device is no output of the audio library"));
    ChangeMixer(device->GetID(), device->GetMixer());
}

void TBaseBassFileAudioSource::ChangeMixer(
    const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer)
{
    TUpdateScope update(this);
    if (!iMixer)
        throw EBassAudio(QStringLiteral("ChangeDevices: the device has no mixer"));
    TMixerMatrix matrix;
    std::uint32_t matrixFlags = 0;
    GetRegionMixMatrix(*iMixer, fChannel, 0, matrix, matrixFlags);
    LeaveMixer();
    fPlaybackDeviceID = iPlaybackDeviceID;
    fMixer = iMixer;
    fMatrix = std::move(matrix);
    fMatrixFlags = matrixFlags;
    if (fPluggedIn)
        JoinMixer();
    update.End();
}
