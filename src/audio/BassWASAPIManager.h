#pragma once

// TBassWASAPIManager: the endpoint devices: the sound server's sinks (outputs) and
// sources (inputs, the sinks' monitors among them as loopback inputs), as the audio
// layer's endpoint list numbers them. At construction it makes "WASAPI:default" for
// output and for input (following the server's defaults), one physical device per
// endpoint, and the logical devices of every endpoint that is there; endpoints that
// come later get theirs when they come. Freeing it removes every device of class
// "WASAPI" from both lists.
//
// The layer's notifications (an endpoint came, went, failed, became the default) are
// posted from the layer's watch thread as "WASAPI_NOTIFY" (endpoint, code) to the
// manager's own message thread, which handles them inside the manager's lock: a gone
// output moves to the no-audio clock and comes back when the endpoint does; the
// default devices move to the new default.
//
// Threads: made and freed by the audio module; GetLevelInfo from any thread.

#include "audio/BassWASAPIManagerIntf.h"

#include "core/InstanceTypes.h"
#include "core/UpdateObject.h"

#include <cstdint>
#include <map>
#include <memory>

class ILevelInfo;
class TBassWASAPIDefaultPlaybackDevice;
class TBassWASAPIDefaultRecordDevice;
class TBassWASAPIDeviceInfo;
class TBaseBassWASAPIPhysicalDevice;

class TBassWASAPIManager : public TUpdateObject, public IBassWASAPIManager {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassWASAPIManager(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<ILevelInfo> GetLevelInfo(std::int32_t iDeviceIndex) override;

    // The endpoint with that number; null when none.
    Ref<TBaseBassWASAPIPhysicalDevice> FindDevice(std::int32_t iDeviceIndex);
    // The endpoint number of the default output or input, -1 for none.
    std::int32_t GetDefaultDevice(TAudioDeviceType iType);
    TBassWASAPIDefaultPlaybackDevice* GetDefaultPlaybackDevice() const
    {
        return fDefaultPlaybackDevice.get();
    }
    TBassWASAPIDefaultRecordDevice* GetDefaultRecordDevice() const
    {
        return fDefaultRecordDevice.get();
    }

protected:
    ~TBassWASAPIManager() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    // // the layer's watch thread
    static void OnNotify(std::uint32_t iNotify, int iDevice, void* iUser);
    void Notify(std::int32_t iDevice, std::uint32_t iNotify);
    void PointDefault(TAudioDeviceType iType);

    std::map<std::int32_t, std::unique_ptr<TBassWASAPIDeviceInfo>> fDevices;
    std::int32_t fDefaultDevice[2] = { -1, -1 };
    Ref<TBassWASAPIDefaultPlaybackDevice> fDefaultPlaybackDevice;
    Ref<TBassWASAPIDefaultRecordDevice> fDefaultRecordDevice;
};
