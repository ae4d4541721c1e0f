#pragma once

// What the device and module tests share: the audio test instance with a memory system
// log and a chosen set of configuration parts, and audio-layer back-ends of the test's
// own: outputs on manual-clock devices (which only play when advanced), one output that
// cannot open, and inputs that record nothing.

#include "AudioTestInstance.h"

#include "app/ModuleList.h"
#include "support/MemorySystemLog.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"
#include "platform/audiolib/ManualClockDevice.h"

#include <memory>
#include <vector>

namespace devicetest {

class TDeviceTestInstance : public TAudioTestInstance {
public:
    TDeviceTestInstance() { UseSystemLog(&fLog); }
    ~TDeviceTestInstance() { fModules->Clear(); }
    TInstanceConfigParts GetConfigParts() override { return fConfigParts; }
    // The modules a test adds (the audio module, for the sources that look it up).
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }

    TMemorySystemLog fLog;
    TInstanceConfigParts fConfigParts = icpAudio;
    Ref<TModuleList> fModules { new TModuleList };
};

class TSilentInput : public audiolib::TInputDevice {
public:
    using TInputDevice::TInputDevice;
    bool Start(audiolib::TRecordProc* iProc, void* iUser) override
    {
        Arm(iProc, iUser);
        return true;
    }
    void Stop() override { }
};

// Outputs and inputs named "Broken" fail to open.
class TTestBackend : public audiolib::TDeviceBackend {
public:
    struct TCard {
        QString Name;
        std::uint32_t Channels;
    };
    TTestBackend(std::vector<TCard> iOutputs, std::vector<TCard> iInputs)
        : fOutputs(std::move(iOutputs))
        , fInputs(std::move(iInputs))
    {
    }
    QString Name() const override { return QStringLiteral("Test"); }
    std::vector<audiolib::TDeviceInfo> Outputs() override { return List(fOutputs, 0); }
    std::vector<audiolib::TDeviceInfo> Inputs() override
    {
        return List(fInputs, audiolib::devflag::Input);
    }
    std::unique_ptr<audiolib::TOutputDevice> OpenOutput(const QString& iId,
        const audiolib::TDeviceSettings& iSettings, audiolib::TErrorCode& oError,
        QString& oText) override
    {
        if (Refuses(iId, oError, oText))
            return nullptr;
        return std::make_unique<audiolib::TManualClockDevice>(iSettings);
    }
    std::unique_ptr<audiolib::TInputDevice> OpenInput(const QString& iId,
        const audiolib::TDeviceSettings& iSettings, audiolib::TErrorCode& oError,
        QString& oText) override
    {
        if (Refuses(iId, oError, oText))
            return nullptr;
        return std::make_unique<TSilentInput>(iSettings);
    }

private:
    // A card named "Broken" cannot open.
    static bool Refuses(const QString& iId, audiolib::TErrorCode& oError, QString& oText)
    {
        if (iId != QLatin1String("Broken"))
            return false;
        oError = audiolib::TErrorCode::Driver;
        oText = QStringLiteral("no such card");
        return true;
    }
    static std::vector<audiolib::TDeviceInfo> List(
        const std::vector<TCard>& iCards, std::uint32_t iFlags)
    {
        std::vector<audiolib::TDeviceInfo> result;
        for (const TCard& card : iCards)
            result.push_back({ card.Name, QStringLiteral("Test"), card.Name, card.Channels, 48000,
                audiolib::devflag::Enabled | iFlags });
        return result;
    }
    std::vector<TCard> fOutputs;
    std::vector<TCard> fInputs;
};

// Installs the test's back-end as the layer's only one (outputs from 1, inputs from 0).
inline void UseTestCards(
    std::vector<TTestBackend::TCard> iOutputs, std::vector<TTestBackend::TCard> iInputs = {})
{
    std::vector<std::unique_ptr<audiolib::TDeviceBackend>> backends;
    backends.push_back(std::make_unique<TTestBackend>(std::move(iOutputs), std::move(iInputs)));
    audiolib::SetDeviceBackends(std::move(backends));
}

// The identifiers of the instance's playback devices of one class, in list order.
inline QStringList DeviceIDs(const Ref<IAudioDeviceList>& iList, const QString& iClass)
{
    QStringList ids;
    for (std::int32_t i = 0; i < iList->GetCount(); ++i) {
        Ref<IAudioDevice> device = iList->GetAudioDevice(i);
        if (device->GetDeviceClass() == iClass)
            ids << device->GetID();
    }
    return ids;
}

} // namespace devicetest
