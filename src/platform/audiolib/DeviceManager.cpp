/*
 * Merges the devices of several back-ends into one numbered output list and one input list, and
 * opens a device by passing its number on to the back-end it came from. Refresh builds the lists,
 * and the lookups copy an entry out under fMutex so that driver calls run without the lock. The
 * default settings share that mutex and are only stored once they pass a check.
 */
#include "platform/audiolib/DeviceManager.h"

#include "platform/audiolib/PortAudioBackend.h"
#include "platform/audiolib/PulseAudioBackend.h"
#include "platform/audiolib/SilentDevice.h"

namespace audiolib {

namespace {

    // Copies the entry of device iDevice of iList under iMutex; false with NotAvailable
    // where there is no such device.
    template <class TEntry>
    bool TakeEntry(std::mutex& iMutex, const std::vector<TEntry>& iList, int iDevice,
        TEntry& oEntry, TErrorCode& oError)
    {
        std::lock_guard lock(iMutex);
        if (iDevice < 0 || iDevice >= static_cast<int>(iList.size())) {
            oError = TErrorCode::NotAvailable;
            return false;
        }
        // A copy, because Refresh may replace the list as soon as the lock is released. The
        // Backend pointer in it stays valid as long as the manager owns that back-end.
        oEntry = iList[iDevice];
        return true;
    }

} // namespace

TDeviceManager::TDeviceManager(std::vector<std::unique_ptr<TDeviceBackend>> iBackends)
    : fBackends(std::move(iBackends))
{
    // The lists are filled here, so numbers can be used as soon as the manager exists.
    Refresh();
}

TDeviceManager::~TDeviceManager() = default;

std::vector<std::unique_ptr<TDeviceBackend>> TDeviceManager::SystemBackends()
{
    std::vector<std::unique_ptr<TDeviceBackend>> result;
    // The order of the back-ends decides the device numbers, with PulseAudio's devices ahead of
    // PortAudio's. One that cannot connect or is not available is left out, and the numbers after
    // it move down.
    auto pulse = std::make_unique<TPulseAudioBackend>();
    QString text;
    if (pulse->Connect(text))
        result.push_back(std::move(pulse));
    auto portAudio = std::make_unique<TPortAudioBackend>();
    if (portAudio->IsAvailable())
        result.push_back(std::move(portAudio));
    return result;
}

QStringList TDeviceManager::BackendNames() const
{
    std::lock_guard lock(fMutex);
    QStringList names;
    // The silent output has no back-end and so no name here; GetOutputCPULoads adds its entry
    // itself.
    for (const auto& backend : fBackends)
        names << backend->Name();
    return names;
}

void TDeviceManager::Refresh()
{
    // The silent output is always number 0, marked by a null back-end. With back-ends of 2 and 1
    // outputs, the first gets 1 and 2 and the second 3, while inputs count from 0. A refresh can
    // give a device another number.
    std::vector<TEntry> outputs { { nullptr, TSilentDevice::Info() } };
    std::vector<TEntry> inputs;
    for (const auto& backend : fBackends) {
        for (auto& info : backend->Outputs())
            outputs.push_back({ backend.get(), std::move(info) });
        for (auto& info : backend->Inputs())
            inputs.push_back({ backend.get(), std::move(info) });
    }
    // The back-ends are queried before locking, so a slow driver does not hold up readers, which
    // see either the old lists or the new ones.
    std::lock_guard lock(fMutex);
    fOutputs = std::move(outputs);
    fInputs = std::move(inputs);
}

int TDeviceManager::OutputCount() const
{
    std::lock_guard lock(fMutex);
    return static_cast<int>(fOutputs.size());
}

int TDeviceManager::InputCount() const
{
    std::lock_guard lock(fMutex);
    return static_cast<int>(fInputs.size());
}

bool TDeviceManager::GetOutputInfo(int iDevice, TDeviceInfo& oInfo, TErrorCode& oError) const
{
    TEntry entry;
    if (!TakeEntry(fMutex, fOutputs, iDevice, entry, oError))
        return false;
    oInfo = entry.Info;
    oError = TErrorCode::OK;
    return true;
}

bool TDeviceManager::GetInputInfo(int iDevice, TDeviceInfo& oInfo, TErrorCode& oError) const
{
    TEntry entry;
    if (!TakeEntry(fMutex, fInputs, iDevice, entry, oError))
        return false;
    oInfo = entry.Info;
    oError = TErrorCode::OK;
    return true;
}

TDeviceSettings TDeviceManager::DefaultSettings() const
{
    std::lock_guard lock(fMutex);
    return fDefaults;
}

bool TDeviceManager::SetDefaultSettings(const TDeviceSettings& iSettings, TErrorCode& oError)
{
    // The period must be strictly shorter than the buffer, so 100 and 100 is rejected, and it must
    // hold at least one frame. On failure the previous defaults stay in force.
    if (iSettings.Rate == 0 || iSettings.Channels == 0 || iSettings.PeriodFrames() == 0
        || iSettings.PeriodMs >= iSettings.BufferMs) {
        oError = TErrorCode::IllegalParam;
        return false;
    }
    std::lock_guard lock(fMutex);
    fDefaults = iSettings;
    oError = TErrorCode::OK;
    return true;
}

std::unique_ptr<TOutputDevice> TDeviceManager::OpenOutput(
    int iDevice, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
{
    TEntry entry;
    if (!TakeEntry(fMutex, fOutputs, iDevice, entry, oError))
        return nullptr;
    // A null back-end means the silent output, which needs no driver. Other devices are opened by
    // the back-end's own Id, since the list number means nothing to it.
    if (!entry.Backend) {
        oError = TErrorCode::OK;
        return std::make_unique<TSilentDevice>(iSettings);
    }
    return entry.Backend->OpenOutput(entry.Info.Id, iSettings, oError, oText);
}

std::unique_ptr<TInputDevice> TDeviceManager::OpenInput(
    int iDevice, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
{
    TEntry entry;
    if (!TakeEntry(fMutex, fInputs, iDevice, entry, oError))
        return nullptr;
    // No null test is needed here, as Refresh gives each input entry a back-end.
    return entry.Backend->OpenInput(entry.Info.Id, iSettings, oError, oText);
}

} // namespace audiolib
