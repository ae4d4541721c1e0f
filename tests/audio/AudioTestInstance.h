#pragma once

// A central instance for the device-list and routing tests: a real configuration store in
// a temporary folder, the services the audio unit installs, configurable region names,
// and small devices of any class, identifier and display name.

#include "audio/AudioRoutingServices.h"

#include "app/IniFileConfiguration.h"
#include "app/InstanceServices.h"
#include "core/InterfacedObject.h"
#include "core/StringsIntf.h"
#include "support/InstanceStub.h"
#include "support/PlaybackDeviceStub.h"
#include "support/TestSupport.h"

#include <QStringList>

class TTestAudioDeviceBase : public TInterfacedObject,
                             public IAudioDevice,
                             public IPlaybackDevice,
                             public IRecordDevice { };

class TTestAudioDevice : public TNoSourcesDevice<TTestAudioDeviceBase> {
public:
    TTestAudioDevice(QString iClass, QString iID, QString iName)
        : fClass(std::move(iClass))
        , fID(std::move(iID))
        , fName(std::move(iName))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IAudioDevice, IPlaybackDevice, IRecordDevice>(this, iIID, oObject);
    }
    QString GetDeviceClass() override { return fClass; }
    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fName; }
    QString GetSummary() override { return fName; }
    std::int32_t GetSortOrder() override { return 0; }
    Ref<IInterface> GetLocker() override { return {}; }
    bool IsMuted() override { return false; }

private:
    QString fClass, fID, fName;
};

// A device of the family named before the first ":" of its identifier.
inline Ref<IAudioDevice> MakeDevice(const QString& iID, const QString& iName)
{
    return Ref<IAudioDevice>(new TTestAudioDevice(iID.section(u':', 0, 0), iID, iName));
}

class TAudioTestInstance : public TInstanceStub<> {
public:
    TAudioTestInstance()
        : fConfig(TIniFileConfiguration::Create(fDir.Path()))
    {
        UseConfig(fConfig.get());
    }
    ~TAudioTestInstance() { ReleaseServices(); }

    // Creates the four services as the instance does, in its order, and sets up the
    // routings; iRegionNames are the effective region names the playback routing sees.
    void CreateServices(const QStringList& iRegionNames = {})
    {
        ReleaseServices();
        fRegionNames = iRegionNames;
        TInstanceServices services;
        InstallAudioRoutingServices(services);
        const Ref<IInstanceData>& self = Instance();
        fPlaybackDevices = Make<IPlaybackDeviceList>(services);
        fRecordDevices = Make<IRecordDeviceList>(services);
        fPlaybackRouting = Make<IPlaybackAudioRouting>(services);
        fRecordRouting = Make<IRecordAudioRouting>(services);
        for (const Ref<IInstanceService>& service : services.Items())
            service->SetUp(self);
    }
    template <class T> Ref<T> Make(const TInstanceServices& iServices)
    {
        Ref<IInterface> object = iServices.Find(T::IID)->Create(Instance());
        return Ref<T>(dynamic_cast<T*>(object.get()));
    }
    void ReleaseServices()
    {
        fRecordRouting = nullptr;
        fPlaybackRouting = nullptr;
        fRecordDevices = nullptr;
        fPlaybackDevices = nullptr;
    }
    // Writes the store's files and forgets them, so the next read comes from disk.
    void ReloadConfig() { fConfig->ReleaseAllFiles(); }

    Ref<IStrings> GetEffectiveRegionNames(bool) override
    {
        Ref<IStrings> names = CreateStrings();
        names->AddStringArray(fRegionNames);
        return names;
    }
    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iType) override
    {
        return iType == adtPlayback ? Ref<IAudioDeviceList>(fPlaybackDevices)
                                    : Ref<IAudioDeviceList>(fRecordDevices);
    }
    Ref<IPlaybackDeviceList> GetPlaybackDevices() override { return fPlaybackDevices; }
    Ref<IRecordDeviceList> GetRecordDevices() override { return fRecordDevices; }
    Ref<IPlaybackAudioRouting> GetPlaybackRouting() override { return fPlaybackRouting; }
    Ref<IRecordAudioRouting> GetRecordRouting() override { return fRecordRouting; }

    testsupport::TempDir fDir;
    Ref<TIniFileConfiguration> fConfig;
    QStringList fRegionNames;
    Ref<IPlaybackDeviceList> fPlaybackDevices;
    Ref<IRecordDeviceList> fRecordDevices;
    Ref<IPlaybackAudioRouting> fPlaybackRouting;
    Ref<IRecordAudioRouting> fRecordRouting;
};
