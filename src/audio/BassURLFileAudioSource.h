#pragma once

// TBassURLFileAudioSource: plays a local file or an internet address (http, https) of an
// item directly through the audio library layer. A local file is watched for growth
// (with goHandleGrowingFiles). Any other location ("ram:", "dbserver:", an empty text)
// raises "Invalid file location type"; a file or stream that cannot be opened raises
// EBassAudio with the layer's error text, and no source is made.
//
// Threads: as TBaseBassFileAudioSource; opening an internet address blocks the
// constructing thread until the stream's format is known.

#include "audio/BaseBassFileAudioSource.h"

class TBassURLFileAudioSource : public TBaseBassFileAudioSource {
public:
    static const TClassInfo& ClassInfo();

    TBassURLFileAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer, const QString& iURL);

protected:
    ~TBassURLFileAudioSource() override = default;
};
