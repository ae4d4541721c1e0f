#pragma once

// A GUI test instance with the audio engine's device lists and routings, made as the
// instance makes them (the routing services in their order) and handed out by the
// instance's operations once CreateServices made them; the devices and nodes are the
// caller's to add. For the routing
// page's tests and its screenshots.

#include "audio/AudioRoutingServices.h"

#include "app/InstanceServices.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"

template <class TBase> class TWithAudioRouting : public TBase {
public:
    // After what the lists read at creation (the device history) is in the configuration.
    void CreateServices()
    {
        TInstanceServices services;
        InstallAudioRoutingServices(services);
        fPlaybackDevices = Make<IPlaybackDeviceList>(services);
        fRecordDevices = Make<IRecordDeviceList>(services);
        fPlaybackRouting = Make<IPlaybackAudioRouting>(services);
        fRecordRouting = Make<IRecordAudioRouting>(services);
        for (const Ref<IInstanceService>& service : services.Items())
            service->SetUp(this->Self());
    }
    ~TWithAudioRouting() override { ReleaseServices(); }
    void ReleaseServices()
    {
        fRecordRouting = nullptr;
        fPlaybackRouting = nullptr;
        fRecordDevices = nullptr;
        fPlaybackDevices = nullptr;
    }

    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iType) override
    {
        return iType == adtPlayback ? Ref<IAudioDeviceList>(fPlaybackDevices)
                                    : Ref<IAudioDeviceList>(fRecordDevices);
    }
    Ref<IPlaybackDeviceList> GetPlaybackDevices() override { return fPlaybackDevices; }
    Ref<IRecordDeviceList> GetRecordDevices() override { return fRecordDevices; }
    Ref<IPlaybackAudioRouting> GetPlaybackRouting() override { return fPlaybackRouting; }
    Ref<IRecordAudioRouting> GetRecordRouting() override { return fRecordRouting; }

    Ref<IPlaybackDeviceList> fPlaybackDevices;
    Ref<IRecordDeviceList> fRecordDevices;
    Ref<IPlaybackAudioRouting> fPlaybackRouting;
    Ref<IRecordAudioRouting> fRecordRouting;

private:
    template <class T> Ref<T> Make(const TInstanceServices& iServices)
    {
        Ref<IInterface> object = iServices.Find(T::IID)->Create(this->Self());
        return Ref<T>(dynamic_cast<T*>(object.get()));
    }
};
