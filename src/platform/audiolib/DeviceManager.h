#pragma once

// TDeviceManager: the numbered device list. Output 0 is the "No sound" device (a
// TSilentDevice on the layer's clock); outputs 1, 2, ... and inputs 0, 1, ... are those
// of the back-ends in their order, as listed at construction or the last Refresh.
// The default buffer length and update period are settings applied to every opening
// that does not give its own.

#include "platform/audiolib/Device.h"

#include <QStringList>

#include <mutex>

namespace audiolib {

class TDeviceManager {
public:
    explicit TDeviceManager(std::vector<std::unique_ptr<TDeviceBackend>> iBackends);
    ~TDeviceManager();

    // The back-ends of this machine: a PulseAudio server when one answers, then PortAudio.
    static std::vector<std::unique_ptr<TDeviceBackend>> SystemBackends();

    // Lists the devices again. // any thread but the audio thread (all below too)
    void Refresh();
    // The back-ends' names in their order.
    QStringList BackendNames() const;

    int OutputCount() const;
    // False with NotAvailable when there is no such number.
    bool GetOutputInfo(int iDevice, TDeviceInfo& oInfo, TErrorCode& oError) const;
    int InputCount() const;
    bool GetInputInfo(int iDevice, TDeviceInfo& oInfo, TErrorCode& oError) const;

    // The settings that OpenOutput and OpenInput start from: 44100 Hz, 2 channels,
    // 100 ms buffer, 10 ms update period. A period must be shorter than the buffer:
    // SetDefaultSettings refuses it (IllegalParam) otherwise.
    TDeviceSettings DefaultSettings() const;
    bool SetDefaultSettings(const TDeviceSettings& iSettings, TErrorCode& oError);

    // Opens output iDevice (stopped); nullptr with oError and oText.
    std::unique_ptr<TOutputDevice> OpenOutput(
        int iDevice, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText);
    std::unique_ptr<TInputDevice> OpenInput(
        int iDevice, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText);

private:
    struct TEntry {
        TDeviceBackend* Backend; // nullptr: the silent device
        TDeviceInfo Info;
    };

    mutable std::mutex fMutex;
    std::vector<std::unique_ptr<TDeviceBackend>> fBackends;
    std::vector<TEntry> fOutputs;
    std::vector<TEntry> fInputs;
    TDeviceSettings fDefaults;
};

} // namespace audiolib
