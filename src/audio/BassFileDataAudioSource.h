#pragma once

// TBassFileDataAudioSource: plays an item's audio through the program's file data (cached,
// downloaded or in memory). The layer reads it through a stream view over the data; data
// that is still downloading opens with the buffered file system when boCacheRemoteFiles is
// set. A change of the data's file ("FILEDATA_FILECHANGE") is reported once as
// "AUDIOSOURCE_CONTENTCHANGE".
//
// Threads: as TBaseBassFileAudioSource; the layer's file procedures read the view on the
// layer's reading threads. The channel goes before the view does.

#include "audio/BaseBassFileAudioSource.h"

class IFileData;
class IStream;

class TBassFileDataAudioSource : public TBaseBassFileAudioSource {
public:
    static const TClassInfo& ClassInfo();

    TBassFileDataAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer,
        const Ref<IFileData>& iData);

protected:
    ~TBassFileDataAudioSource() override;

private:
    Ref<IFileData> fData;
    TMessageHandle fDataObserver = 0;
    Ref<IStream> fStream;
};
