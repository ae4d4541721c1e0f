#pragma once

// TIOWarriorRemote: the remote on an IO-Warrior I/O chip (vendor 07C0; models 1500,
// 1501, 1503 and 1506 with 32, 16, 50 and 90 pins). Each input pin has a command for going
// on and one for going off ("On%d", "Off%d" for pin 0 to 89); scripts drive pins as
// outputs with SetPort.
//
// An input report carries a bit per pin (pin p is bit p mod 8 of byte p div 8), 0 meaning
// on: the inputs are active low. A report too short for the model's pins is ignored. A pin
// driven as an output posts nothing. The outputs go out as report 0 with a byte per eight
// pins, each bit 1 but those of the pins driven on.
//
// The pin states start all off, with no output driven, when the object is made; a switch
// off and on keeps them. SetPort while the remote is off stores the flag only.
//
// Threads: reports arrive on the read thread and the interface methods on their callers'
// threads, all under the remote's lock (TBaseHIDRemote).

#include "remotes/BaseHIDRemote.h"

class TIOWarriorRemote : public TBaseHIDRemote, public virtual IIOWarriorRemote {
public:
    static constexpr std::int32_t VendorID = 0x07C0;

    static const TClassInfo& ClassInfo();

    explicit TIOWarriorRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The pins of the model with this product ID; 0 for an unknown one.
    static std::int32_t PinCountOf(std::int32_t iProductID);

    // IIOWarriorRemote
    TIOWarriorRemoteConfigData GetConfigData() override;
    void SetConfigData(const TIOWarriorRemoteConfigData& iValue) override;
    bool GetPort(std::int32_t iPort) override;
    void SetPort(std::int32_t iPort, bool iValue) override;

protected:
    ~TIOWarriorRemote() override;

    QString GetDescription() override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void DoReportReceived(const QByteArray& iData) override;

private:
    struct TPinState {
        bool State = false; // the last input level; true: on
        bool Output = false; // driven on as an output
    };

    void WriteOutputs();

    TIOWarriorRemoteConfigData fConfigData;
    std::int32_t fEffectivePinCount = 0;
    std::array<TPinState, IOWarriorMaxPinCount> fPinState {};
};
