#pragma once

// The MIDI remote's parts: a MIDI command (a pattern of status, data 1 and a condition on
// data 2, with the command text it runs), the list of them, the MIDI module that owns the
// computer's input ports, and the remote on one port.

#include "app/ConfigObjectListIntf.h"
#include "app/ModuleIntf.h"
#include "core/ConfigObjectIntf.h"
#include "core/EnumRoutines.h"

#include <QString>

#include <cstdint>

class IStrings;

// How a received data 2 is compared with a command's; stored by the key without "dc",
// shown by its caption ("=", "!=", "<", "<=", ">=", ">", "*").
enum TDataCondition : std::uint8_t {
    dcEquals,
    dcNotEquals,
    dcLess,
    dcLessOrEqual,
    dcGreaterOrEqual,
    dcGreater,
    dcAny,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TDataCondition>();

class IMidiCommand : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{17BEC0AC-38E7-4539-94E8-A52EEA09B395}");

    // The status byte with the channel (0x90: note on, channel 1).
    virtual std::int32_t GetStatus() = 0;
    virtual void SetStatus(std::int32_t iValue) = 0;
    virtual std::int32_t GetData1() = 0;
    virtual void SetData1(std::int32_t iValue) = 0;
    virtual std::int32_t GetData2() = 0;
    virtual void SetData2(std::int32_t iValue) = 0;
    virtual TDataCondition GetData2Condition() = 0;
    virtual void SetData2Condition(TDataCondition iValue) = 0;
    virtual QString GetCommand() = 0;
    virtual void SetCommand(const QString& iValue) = 0;
    // Status and data 1 equal, and the condition holds for data 2.
    virtual bool Matches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2) = 0;
    // When enabled and matching: runs the command, "$DATA2" replaced by data 2 in decimal,
    // through the remote controller at once; true when it ran.
    virtual bool ExecuteIfMatches(std::uint8_t iStatus, std::uint8_t iData1, std::uint8_t iData2)
        = 0;
};

class IMidiCommandList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{5FC4AE68-A577-437F-8C90-67E60083CC42}");

    virtual Ref<IMidiCommand> GetItem(std::int32_t iIndex) = 0;
};

class IMidiModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{6DB2B58C-721D-447E-9EA8-3C6FF93C8735}");

    // The input ports' names, in port order.
    virtual Ref<IStrings> GetInputDevices() = 0;
    virtual Ref<IStrings> GetOutputDevices() = 0;
    // The first user opens the port; raises for a port that does not exist or cannot open.
    virtual void AcquireInputDevice(std::int32_t iDevice) = 0;
    // The last user closes it; raises when the port is not held.
    virtual void ReleaseInputDevice(std::int32_t iDevice) = 0;
    // How many users hold the port.
    virtual std::int32_t GetInputDeviceUsers(std::int32_t iDevice) = 0;
};

class IMidiRemote : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{D22D8DE6-E024-484B-93EE-7A67FA5E70D2}");

    virtual std::int32_t GetDevice() = 0;
    // A running remote moves to the new port.
    virtual void SetDevice(std::int32_t iValue) = 0;
    // The remote's own list (not a copy).
    virtual Ref<IMidiCommandList> GetCommands() = 0;
};
