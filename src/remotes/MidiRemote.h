#pragma once

// TMidiRemote: a remote on one MIDI input port (class "MIDI", "MIDI"). While on it holds
// its port at the MIDI module (which must be loaded) and runs every command of its list
// that matches a message of that port, in list order, at once on its queue. Settings:
// "Device" (the port's index; a change restarts a running remote on the new port) and the
// commands as the sub-section "Command" ("Command0_Type", "Command0_Status" ...); the
// older "Message%d" (six hexadecimal digits: status, data 1 and data 2, the top bits of
// the data bytes giving the condition) and "Action%d" keys are read too and appended, and
// only the current form is written.
//
// Threads: as TBaseRemote.

#include "remotes/BaseRemote.h"
#include "remotes/MidiIntf.h"

class TMidiRemote : public TBaseRemote, public virtual IMidiRemote {
public:
    static constexpr std::uint32_t DEVICE_CHANGED = 0x1004u;

    static const TClassInfo& ClassInfo();

    // Raises when the instance has no MIDI module.
    explicit TMidiRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetDevice() override;
    void SetDevice(std::int32_t iValue) override;
    Ref<IMidiCommandList> GetCommands() override { return fCommands; }

    // A pattern of the older form: false when iValue is not six hexadecimal digits.
    struct TLegacyPattern {
        std::int32_t Status = 0;
        std::int32_t Data1 = 0;
        std::int32_t Data2 = 0;
        TDataCondition Condition = dcEquals;
    };
    static bool ParseLegacyMessage(const QString& iValue, TLegacyPattern& oPattern);

protected:
    ~TMidiRemote() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    std::int32_t fDevice = 0;
    Ref<IMidiModule> fModule;
    Ref<IMidiCommandList> fCommands;
    // The port this remote holds, -1 while none.
    std::int32_t fAcquired = -1;
};
