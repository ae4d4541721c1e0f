/*
 * Chooses how to open an item's channel from the kind of location its address names, then leaves
 * the common preparation to the base class through SetupChannel. Both ways ask for a decoding
 * channel with float samples.
 */
#include "audio/BassURLFileAudioSource.h"

#include "core/FileRoutines.h"

const TClassInfo& TBassURLFileAudioSource::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassURLFileAudioSource, TBaseBassFileAudioSource>(
            "TBassURLFileAudioSource", Attributes());
    return sInfo;
}

TBassURLFileAudioSource::TBassURLFileAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    const Ref<IBassMixer>& iMixer, const QString& iURL)
    : TBaseBassFileAudioSource(iInstance, iItem, iPlaybackDeviceID, iMixer)
{
    const std::uint32_t flags
        = fChannelCreateFlags | audiolib::flags::StreamDecode | audiolib::flags::SampleFloat;
    switch (GetFileLocationType(iURL)) {
    case fltLocal:
        fChannel = audiolib::CreateFileStream(iURL, flags);
        fFileSizeFilename = iURL;
        break;
    case fltNetwork:
        fChannel = audiolib::CreateURLStream(iURL, flags);
        // A stream that opened but reports no length (-1) is refused here; a channel of 0 skips
        // this test and goes on to SetupChannel, as in the local case.
        if (fChannel != 0 && audiolib::GetLength(fChannel) == -1)
            throw EBassAudio(QStringLiteral("BASS_ChannelGetLength: error %1")
                                 .arg(static_cast<std::int32_t>(audiolib::LastError())));
        break;
    default:
        throw EBassAudio(QStringLiteral("Invalid file location type"));
    }
    SetupChannel();
}
