#pragma once

// What the generic remotes offer beyond IRemote: the hot-key remotes' list of shortcuts,
// the HID remotes' device, and the IO-Warrior remote's pin commands and outputs, as the
// configuration dialogs and scripts use them.

#include "app/RemoteControllerIntf.h"

#include <QString>

#include <array>
#include <cstdint>

class IStrings;

// The remotes that turn key combinations into command texts.
class IBaseHotkeyRemote : public virtual IRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E4B5D67-2C8A-4F31-9B6E-7A1D3C5F8E20}");

    // A copy of the list: the strings are the commands, each string's number its
    // shortcut (see remotes/Shortcut.h), in configuration order.
    virtual Ref<IStrings> GetShortcuts() = 0;
    // Replaces the list; a running remote restarts with the new keys.
    virtual void SetShortcuts(const Ref<IStrings>& iValue) = 0;
};

// A remote on a USB human-interface device, chosen by its path when that is set, else by
// vendor ID, product ID and (when set) serial number. A change reopens the device.
class IHIDRemote : public virtual IRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{61EBF7C2-9BCE-4581-A462-F852E5DB1153}");

    virtual std::int32_t GetVendorID() = 0;
    virtual void SetVendorID(std::int32_t iValue) = 0;
    virtual std::int32_t GetProductID() = 0;
    virtual void SetProductID(std::int32_t iValue) = 0;
    virtual QString GetSerial() = 0;
    virtual void SetSerial(const QString& iValue) = 0;
    virtual QString GetPath() = 0;
    virtual void SetPath(const QString& iValue) = 0;
};

// The most pins an IO-Warrior chip has.
inline constexpr int IOWarriorMaxPinCount = 90;

// The commands of each pin: Off when it goes off, On when it goes on.
struct TIOWarriorPinCommands {
    QString Off;
    QString On;

    friend bool operator==(const TIOWarriorPinCommands&, const TIOWarriorPinCommands&) = default;
};

struct TIOWarriorRemoteConfigData {
    std::array<TIOWarriorPinCommands, IOWarriorMaxPinCount> Commands;

    friend bool operator==(const TIOWarriorRemoteConfigData&, const TIOWarriorRemoteConfigData&)
        = default;
};

class IIOWarriorRemote : public virtual IHIDRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{04F3C304-AB36-4DC8-A206-A94F0F31423D}");

    virtual TIOWarriorRemoteConfigData GetConfigData() = 0;
    // No restart: each report reads the commands as they are then.
    virtual void SetConfigData(const TIOWarriorRemoteConfigData& iValue) = 0;
    // The last input level of pin iPort (true: on); pins 0 to 89, else a range error.
    virtual bool GetPort(std::int32_t iPort) = 0;
    // Drives pin iPort on as an output (true) or lets it go back to an input, and writes
    // the outputs to the device when it is open; pins 0 to 89, else a range error.
    virtual void SetPort(std::int32_t iPort, bool iValue) = 0;
};

// A register of the computer's parallel ports by its legacy I/O address, for scripts.
class IIOPort : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{428CE516-C168-4C44-A468-D482D12355CC}");

    virtual std::uint8_t Read() = 0;
    virtual void Write(std::uint8_t iValue) = 0;
    // Read, combine with iValue, write back.
    virtual void WriteAND(std::uint8_t iValue) = 0;
    virtual void WriteOR(std::uint8_t iValue) = 0;
    virtual void WriteXOR(std::uint8_t iValue) = 0;
};
