#pragma once

// The networked console remote as its dialog, its module and scripts see it: how the node
// reaches the console network, the commands of its 64 actuators, and the 64 sensors that
// scripts set to show states on the console.

#include "app/ModuleIntf.h"
#include "core/EnumRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <array>
#include <cstdint>

// Stored by name without "cm" ("TCP", "UDP", "Ethernet").
enum TCommunicationMode : std::uint8_t {
    cmTCP,
    cmUDP,
    cmEthernet,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TCommunicationMode>();

// The node's objects: actuators first, then sensors.
inline constexpr int QuillbusActuatorOffset = 0;
inline constexpr int QuillbusActuatorCount = 64;
inline constexpr int QuillbusSensorOffset = 64;
inline constexpr int QuillbusSensorCount = 64;
inline constexpr int QuillbusObjectCount = 128;
// The network number of the node's first object.
inline constexpr int QuillbusFirstObject = 1024;

// The commands of the actuators: index 0 off, 1 on.
struct TQuillbusRemoteConfigData {
    std::array<std::array<QString, 2>, QuillbusActuatorCount> ActuatorCommands;

    friend bool operator==(const TQuillbusRemoteConfigData&, const TQuillbusRemoteConfigData&)
        = default;
};

class IQuillbusRemote : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C0E7B52-9A41-4F6D-B8E3-1D27C5A9F406}");

    virtual TQuillbusRemoteConfigData GetConfigData() = 0;
    virtual void SetConfigData(const TQuillbusRemoteConfigData& iValue) = 0;
    // Shows iState on sensor iIndex (0 to 63; raises otherwise). Raises while the remote
    // is off.
    virtual void SetSensor(std::int32_t iIndex, bool iState) = 0;
};

class IQuillbusModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{8F5D2A63-C714-4E0B-9B6A-52E8D13F7C90}");
};
