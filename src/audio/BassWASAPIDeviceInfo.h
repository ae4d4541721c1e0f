#pragma once

// TBassWASAPIDeviceInfo: what the endpoint manager keeps of one endpoint: its number,
// kind, identifier and name, its physical device (an input or an output) and whether it
// is there and has its logical devices.
//
// Threads: the manager's, under the manager's lock.

#include "audio/BaseBassWASAPIPhysicalDevice.h"

#include "core/InstanceTypes.h"

#include <QString>

#include <cstdint>

class IInstanceData;

class TBassWASAPIDeviceInfo {
public:
    // Makes the physical device of the endpoint.
    TBassWASAPIDeviceInfo(const Ref<IInstanceData>& iInstance, std::int32_t iIndex,
        const audiolib::TEndpointInfo& iInfo);
    ~TBassWASAPIDeviceInfo();
    TBassWASAPIDeviceInfo(const TBassWASAPIDeviceInfo&) = delete;
    TBassWASAPIDeviceInfo& operator=(const TBassWASAPIDeviceInfo&) = delete;

    // Adds the logical devices of the endpoint to the instance's lists.
    void CreateDevices(const Ref<IInstanceData>& iInstance);

    std::int32_t Index = 0;
    TAudioDeviceType DeviceType = adtPlayback;
    QString DeviceID;
    QString DeviceName;
    Ref<TBaseBassWASAPIPhysicalDevice> PhysicalDevice;
    bool IsEnabled = false;
    bool IsLoopback = false;
    bool DevicesCreated = false;
};
