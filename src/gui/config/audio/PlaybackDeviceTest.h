#pragma once

// TPlaybackDeviceTest: the test tone of the playback device selection: a stream item on
// the audio engine's 1000 Hz sine source, played on the highlighted output until the
// test stops (dropping the source's last reference stops and frees it). A device that
// cannot build the source raises to the caller. Main thread only.

#include "gui/config/audio/SelectAudioDevicePresenter.h"

class IAudioSource;
class IInstanceData;
class IStreamPlaylistItem;

class TPlaybackDeviceTest : public IAudioDeviceTest {
public:
    explicit TPlaybackDeviceTest(const Ref<IInstanceData>& iInstance);
    ~TPlaybackDeviceTest() override;

    void StartTest(const Ref<IAudioDevice>& iDevice) override;
    void StopTest() override;

    // The running tone, or null.
    const Ref<IAudioSource>& Source() const { return fTestSource; }

private:
    Ref<IStreamPlaylistItem> fTestItem;
    Ref<IAudioSource> fTestSource;
};
