#pragma once

// TBassASIOManager: one physical device per channel-level driver of the audio layer (the
// JACK servers it lists), made when the audio module starts, ignored ones included; the
// position in the list is the driver number. Freeing it removes every device of class
// "ASIO" from both lists.
//
// Threads: made and freed by the audio module; the operations from any thread.

#include "audio/BassASIOManagerIntf.h"

#include "core/UpdateObject.h"

#include <cstdint>
#include <vector>

class ILevelInfo;
class TBassASIOPhysicalDevice;

class TBassASIOManager : public TUpdateObject, public IBassASIOManager {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassASIOManager(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool IsDeviceEnabled(std::int32_t iIndex) override;
    void InitDevice(std::int32_t iIndex) override;
    void FreeDevice(std::int32_t iIndex) override;
    Ref<ILevelInfo> GetPlaybackLevelInfo(std::int32_t iIndex) override;
    Ref<ILevelInfo> GetRecordLevelInfo(std::int32_t iIndex) override;

    std::int32_t GetDeviceCount();
    // Null for a number outside the list.
    Ref<TBassASIOPhysicalDevice> FindDevice(std::int32_t iIndex);

protected:
    ~TBassASIOManager() override;

private:
    Ref<TBassASIOPhysicalDevice> Device(std::int32_t iIndex);

    std::vector<Ref<TBassASIOPhysicalDevice>> fDevices;
};
