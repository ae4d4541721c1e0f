#pragma once

// The experiment-board remote as its dialog and scripts see it: the commands of its five
// digital inputs and the calls that set its outputs.

#include "app/RemoteControllerIntf.h"

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int K8055InputCount = 5;

struct TK8055Command {
    QString Off;
    QString On;

    friend bool operator==(const TK8055Command&, const TK8055Command&) = default;
};

// Commands[i]: digital input i + 1.
struct TK8055RemoteConfigData {
    std::array<TK8055Command, K8055InputCount> Commands;

    friend bool operator==(const TK8055RemoteConfigData&, const TK8055RemoteConfigData&) = default;
};

class IK8055Remote : public virtual IRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{AC12427B-6801-4EEA-8F5B-454FA771182E}");

    virtual TK8055RemoteConfigData GetConfigData() = 0;
    virtual void SetConfigData(const TK8055RemoteConfigData& iValue) = 0;
    // The output calls queue the change for the board and return at once; changes queued
    // while the remote is off reach the board once it is switched on.
    virtual void ClearDigitalChannel(std::int32_t iChannel) = 0;
    virtual void ClearAllDigital() = 0;
    virtual void SetDigitalChannel(std::int32_t iChannel) = 0;
    virtual void OutputAnalogChannel(std::int32_t iChannel, std::int32_t iValue) = 0;
    // The digital inputs (1 to 5) as the last poll read them.
    virtual bool ReadDigitalChannel(std::int32_t iChannel) = 0;
    virtual std::int32_t ReadAllDigital() = 0;
    // The board's card address ("DeviceAddress"; a running remote restarts on the new
    // one) and the pause between two polls ("UpdateInterval", milliseconds).
    virtual std::int32_t GetDeviceAddress() = 0;
    virtual void SetDeviceAddress(std::int32_t iValue) = 0;
    virtual std::int32_t GetUpdateInterval() = 0;
    virtual void SetUpdateInterval(std::int32_t iValue) = 0;
};
