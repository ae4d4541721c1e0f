#pragma once

// TPlaybackDeviceAccessLocker: a lock object on a device's IPlaybackDeviceAccess.
// Creating it acquires the device (an exception passes on and nothing stays counted);
// its last reference releases the device exactly once.
//
// Threads: any thread.

#include "audio/BassPlaybackDeviceIntf.h"

#include "core/InterfacedObject.h"

class TPlaybackDeviceAccessLocker : public TInterfacedObject, public IDeviceLocker {
public:
    explicit TPlaybackDeviceAccessLocker(const Ref<IPlaybackDeviceAccess>& iDevice);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TPlaybackDeviceAccessLocker() override;

private:
    bool fSuccess = false;
    Ref<IPlaybackDeviceAccess> fDevice;
};
