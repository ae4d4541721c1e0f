/*
 * Opens an item's file data as a decoding float channel and closes it again. The constructor
 * registers a message handle as observer of the data, wraps the data in a stream view and hands
 * that view to the channel; the destructor undoes this, channel first.
 */
#include "audio/BassFileDataAudioSource.h"

#include "audio/BassAudioModuleIntf.h"
#include "audio/FileDataStream.h"

#include "audio/intf/FileDataIntf.h"

const TClassInfo& TBassFileDataAudioSource::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassFileDataAudioSource, TBaseBassFileAudioSource>(
            "TBassFileDataAudioSource", Attributes());
    return sInfo;
}

TBassFileDataAudioSource::TBassFileDataAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    const Ref<IBassMixer>& iMixer, const Ref<IFileData>& iData)
    : TBaseBassFileAudioSource(iInstance, iItem, iPlaybackDeviceID, iMixer)
    , fData(iData)
{
    if (!fData)
        throw EBassAudio(QStringLiteral("No file data"));
    // Judged once, here: a download that completes later keeps the file system chosen now.
    const bool incomplete = fData->GetDownloadPosition() != fData->GetSize();
    const audiolib::TFileSystem system
        = incomplete && fModule && fModule->GetOptions().Contains(boCacheRemoteFiles)
        ? audiolib::TFileSystem::Buffer
        : audiolib::TFileSystem::NoBuffer;
    fDataObserver = GetMessageHandle();
    fData->AddObserver(fDataObserver);
    fStream = Ref<IStream>(new TFileDataStream(fData));
    // A throwing constructor gets no destructor call, so the observer must be removed here.
    try {
        fChannel = audiolib::CreateUserFileStream(system,
            fChannelCreateFlags | audiolib::flags::StreamDecode | audiolib::flags::SampleFloat,
            StreamFileProcs(), fStream.get());
        SetupChannel();
    } catch (...) {
        // The channel reads through the view: it goes first.
        ReleaseChannel();
        fData->RemoveObserver(fDataObserver);
        throw;
    }
}

TBassFileDataAudioSource::~TBassFileDataAudioSource()
{
    // The channel leaves the mixer before it is freed.
    LeaveMixer();
    fPluggedIn = false;
    ReleaseChannel();
    if (fData)
        fData->RemoveObserver(fDataObserver);
}
