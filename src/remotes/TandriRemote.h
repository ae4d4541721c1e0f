#pragma once

// TTandriRemote: the three-byte console on a serial port (class "Tandri", "K&V TANDRI").
// It runs the configured command of each of its 16 channel switches and two on-air
// signals as they switch on and off (TTandriDecoder reads the messages). Settings: "Port"
// (default "COM1"), "Channel%dOn"/"Channel%dOff" (1 to 16) and "OnAir%dOn"/"OnAir%dOff"
// (1, 2); only commands that are set are written, missing ones read as empty. A changed
// command takes effect with the next message; the bytes of an unfinished message are
// dropped when the remote is switched off.
//
// Threads: as TBaseComPortRemote.

#include "remotes/BaseComPortRemote.h"
#include "remotes/TandriDecoder.h"

class TTandriRemote : public TBaseComPortRemote, public virtual ITandriRemote {
public:
    static const TClassInfo& ClassInfo();

    explicit TTandriRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ITandriRemote
    TTandriRemoteConfigData GetConfigData() override;
    void SetConfigData(const TTandriRemoteConfigData& iValue) override;

protected:
    ~TTandriRemote() override;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void DoDeactivate() override;
    void DoDataReceived(const QByteArray& iData) override;

private:
    TTandriRemoteConfigData fConfigData;
    TTandriDecoder fDecoder;
};
