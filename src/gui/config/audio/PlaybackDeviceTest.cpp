/*
 * Plays a tone by building an audio source from a single stream item, made once in the constructor
 * and reused by each test. fTestSource is the whole running state: StartTest replaces it, and
 * StopTest and the destructor clear it.
 */
#include "gui/config/audio/PlaybackDeviceTest.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

TPlaybackDeviceTest::TPlaybackDeviceTest(const Ref<IInstanceData>& iInstance)
{
    if (const Ref<IFactory> factory = iInstance->GetFactory()) {
        fTestItem = factory->CreateStreamPlaylistItem();
        if (fTestItem)
            fTestItem->SetURL(QStringLiteral("sine:1000"));
    }
}

TPlaybackDeviceTest::~TPlaybackDeviceTest()
{
    StopTest();
}

void TPlaybackDeviceTest::StartTest(const Ref<IAudioDevice>& iDevice)
{
    // Done before the checks, so the former tone ends even when the new device cannot play one.
    fTestSource = nullptr;
    const Ref<IPlaybackDevice> device = Supports<IPlaybackDevice>(iDevice);
    if (!device || !fTestItem)
        return;
    fTestSource = device->BuildNetworkStreamSource(
        Ref<IPlaylistItem>(fTestItem.get()), fTestItem->GetURL(), 0, 0, 0);
    if (fTestSource)
        fTestSource->Start();
}

void TPlaybackDeviceTest::StopTest()
{
    fTestSource = nullptr;
}
