#pragma once

// What the remote controls offer beyond IRemote (app/RemoteControllerIntf.h): the global
// playout states every remote tracks for its lamps, and the settings of the serial-port
// and network remotes that their dialogs edit.

#include "app/RemoteControllerIntf.h"

#include <QString>

#include <array>
#include <cstdint>

// The global part of a remote's snapshot of the playout state, in this order.
enum TRemoteGlobalState : std::uint8_t {
    gsOnAir, // the instance is on air
    gsPFL, // a PFL request is open
    gsExtPFL, // an external PFL request is open
    gsAutomation1, // the first playlist runs in automation
    gsVTActive, // voice tracking runs
};
inline constexpr int RemoteGlobalStateCount = gsVTActive + 1;

// A remote that listens on one of the instance's shared serial ports.
class IBaseComPortRemote : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{FF9C4732-55DE-418E-82FD-A7F02AA21A75}");

    // The port's name as the serial-port manager lists it ("COM1").
    virtual QString GetPort() = 0;
    // A running remote restarts on the new port.
    virtual void SetPort(const QString& iValue) = 0;
};

// A remote that talks to a peer over TCP.
class ITCPRemote : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6F2C8E51-93B4-4C1D-A7E2-5D0B3F4A8C17}");

    // The peer's host name or address (the persistent field "Host").
    virtual QString GetHost() = 0;
    virtual void SetHost(const QString& iValue) = 0;
    virtual std::int32_t GetPort() = 0;
    virtual void SetPort(std::int32_t iValue) = 0;
    // Sends the text to the peer as it stands, in UTF-8.
    virtual void SendString(const QString& iValue) = 0;
    // Sends the text and a line end (CR LF).
    virtual void WriteLine(const QString& iValue) = 0;
};

// The serial remote whose received lines are command texts.
class ISerialRemote : public virtual IBaseComPortRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{271AA8ED-0CD5-4FF4-909D-8987E16558E5}");

    // The command words a received line may use, separated by commas or blanks; empty:
    // every word.
    virtual QString GetAllowedCommands() = 0;
    virtual void SetAllowedCommands(const QString& iValue) = 0;
};

inline constexpr int TandriChannelCount = 16;
inline constexpr int TandriOnAirSignalCount = 2;

// The commands of the console's switches: index 0 off, 1 on.
struct TTandriRemoteConfigData {
    std::array<std::array<QString, 2>, TandriChannelCount> ChannelCommands;
    std::array<std::array<QString, 2>, TandriOnAirSignalCount> OnAirCommands;

    friend bool operator==(const TTandriRemoteConfigData&, const TTandriRemoteConfigData&)
        = default;
};

class ITandriRemote : public virtual IBaseComPortRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{B489AA55-D3FC-4B7F-9B77-935466D83A89}");

    virtual TTandriRemoteConfigData GetConfigData() = 0;
    virtual void SetConfigData(const TTandriRemoteConfigData& iValue) = 0;
};
