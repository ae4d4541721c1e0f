#pragma once

// TBassRecordStreamData: the live signal of a logical record device (a live-feed item's
// input). The device is acquired for the object's whole life; every client stream is a
// split stream of the input from the device, started the audio module's default
// recording prebuffer behind the input so that it does not run dry.
//
// Threads: any thread; the device locks for itself.

#include "audio/BassStreamDataIntf.h"

#include "core/UpdateObject.h"

class IBassAudioModule;
class IBassRecordDevice;

class TBassRecordStreamData : public TUpdateObject, public IBassStreamData {
public:
    static const TClassInfo& ClassInfo();

    // Acquires the device (opening its input), which may raise; nothing is held then.
    TBassRecordStreamData(
        const Ref<IInstanceData>& iInstance, const Ref<IBassRecordDevice>& iDevice);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The device's display name.
    QString GetDescription() override;
    std::uint32_t CreateClientStream() override;
    void FreeClientStream(std::uint32_t iHandle) override;
    bool HasDynamicTitle() override { return false; }
    QString GetDynamicTitle() override { return {}; }

protected:
    ~TBassRecordStreamData() override;

private:
    Ref<IBassRecordDevice> fDevice;
    bool fSuccess = false;
    Ref<IBassAudioModule> fModule;
};
