#pragma once

// The central instance object: one per running program, created by the run mode's
// main-window object and handed, as IInstanceData, to every module, list, item and
// configuration object. It owns the configuration store, the factory, the message
// dispatcher, the module list and the shared services, and holds the instance-wide
// settings and state.
//
// It is split by responsibility: TInstanceSettings reads the settings, TInstanceState
// keeps the state that changes at run time and announces it, TModuleList runs the module
// life cycle, and the ordered table TInstanceServices holds the services other units
// build. This class wires them together in the order of creation, initialization and
// finalization, walking the service table forwards and backwards.
//
// Life cycle: Create -> Initialize -> running -> Finalize -> freed with the last
// reference. Create, Initialize and Finalize run on the main thread; every other
// operation may be called from any thread. After Finalize the service getters hand out
// null (the message dispatcher lives until the instance is freed).

#include "app/FactoryCreators.h"
#include "app/InstanceServices.h"
#include "app/InstanceSettings.h"
#include "app/InstanceState.h"
#include "app/ModuleList.h"

#include "core/InstanceDataIntf.h"
#include "core/InterfacedObject.h"
#include "core/UpdateObjectIntf.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

class TFactory;
class TMessageDispatcher;
class TMessageQueue;
class IBaseMessage;

class TInstanceData : public TInterfacedObject, public IInstanceData, public IObservable {
public:
    // Creates the instance: configuration store over root folder + "config", settings,
    // dispatcher, queue, observe adapter, factory, module list and services, in that order.
    // An exception leaves nothing behind.
    static Ref<TInstanceData> Create(const QString& iRootFolder, const QString& iInstanceName,
        const QString& iIconText, TInstanceRunMode iRunMode, TInstanceConfigParts iConfigParts,
        TInstanceServices iServices = TInstanceServices::Defaults(),
        TFactoryCreators iFactoryCreators = TFactoryCreators::Defaults(),
        QList<TModuleClass> iModuleClasses = RegisteredModuleClasses());

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IObservable, through the observe adapter.
    void AddObserver(TMessageHandle iHandle) override;
    void RemoveObserver(TMessageHandle iHandle) override;
    void ReplaceObserver(TMessageHandle iFormer, TMessageHandle iNext) override;
    TObjectID GetObjectID() override;

    Ref<IConfiguration> GetConfig() override;
    Ref<IFactory> GetFactory() override;
    Ref<ISystemLog> GetSystemLog() override;
    Ref<IMessageDispatcher> GetMessageDispatcher() override;

    QString GetProductName() override;
    void GetProductVersion(std::int32_t& oMajor, std::int32_t& oMinor, std::int32_t& oRelease,
        std::int32_t& oBuild, QString& oBetaname) override;
    QString GetName() override { return fState->GetName(); }
    void SetName(const QString& iValue) override { fState->SetName(iValue); }
    QString GetDescription() override { return fState->GetDescription(); }
    void SetDescription(const QString& iValue) override { fState->SetDescription(iValue); }
    TInstanceRunMode GetRunMode() override { return fRunMode; }
    TInstanceConfigParts GetConfigParts() override { return fConfigParts; }
    TPlayoutConfig GetPlayoutConfig() override { return fSettings.PlayoutConfig; }
    QString GetRootFolder() override { return fRootFolder; }
    QString GetConfigFolder() override { return fConfigFolder; }
    QString GetInstanceName() override { return fSettings.InstanceName; }
    QString GetIconText() override { return fSettings.IconText; }
    QString GetIconFolder() override { return fSettings.IconFolder; }

    TGlobalOptions GetOptions() override { return fState->GetOptions(); }
    void SetOptions(TGlobalOptions iValue) override { fState->SetOptions(iValue); }
    TQuorvaneFeatures GetFeatures() override { return fState->GetFeatures(); }
    std::int32_t GetSystemSampleRate() override { return fSettings.SystemSampleRate; }
    double GetDefaultFadeDuration() override { return fState->GetDefaultFadeDuration(); }
    void SetDefaultFadeDuration(double iValue) override { fState->SetDefaultFadeDuration(iValue); }
    double GetEndMonDuration() override { return fState->GetEndMonDuration(); }
    void SetEndMonDuration(double iValue) override { fState->SetEndMonDuration(iValue); }
    std::int32_t GetActiveRegionCount() override { return fSettings.ActiveRegionCount; }
    Ref<IStrings> GetRegionNames() override;
    Ref<IStrings> GetEffectiveRegionNames(bool iAll) override;
    TRegionMappingArray GetRegionMapping() override { return fSettings.RegionMapping; }
    Ref<IPlaylistItem> GetRepositoryItem(TRepositoryItem iItem) override;

    Ref<ISerialPortManager> GetSerialPortManager() override;
    Ref<IModuleList> GetModules() override;
    // Every module class of the program is loaded: an empty list.
    Ref<IModuleList> GetDisabledModules() override;
    Ref<IRemoteController> GetRemoteController() override;
    Ref<IDatabaseList> GetDatabases() override;
    Ref<IFileManager> GetFileManager() override;
    Ref<IRecycleBinPlaylist> GetRecycleBin() override;
    Ref<IStandardAttributeList> GetStandardAttributes() override;
    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iDeviceType) override;
    Ref<IPlaybackDeviceList> GetPlaybackDevices() override;
    Ref<IRecordDeviceList> GetRecordDevices() override;
    Ref<IPlaybackAudioRouting> GetPlaybackRouting() override;
    Ref<IRecordAudioRouting> GetRecordRouting() override;
    Ref<ILogger> GetLogger() override;
    std::shared_ptr<ISQLConnection> GetAuthDatabaseConnection() override;
    Ref<IStrings> GetCommandList() override;

    QString GetRuntimeData(const QString& iKey) override { return fState->GetRuntimeData(iKey); }
    void SetRuntimeData(const QString& iKey, const QString& iValue) override
    {
        fState->SetRuntimeData(iKey, iValue);
    }
    TDateTime GetTimeCorrection() override { return fState->GetTimeCorrection(); }
    void SetTimeCorrection(TDateTime iValue) override { fState->SetTimeCorrection(iValue); }
    TDateTime FakeNow() override { return fState->FakeNow(); }
    QString GetTempDir() override { return fSettings.TempDir; }
    QString GetTempFilename(const QString& iExtension) override;
    bool GetOnAir() override { return fState->GetOnAir(); }
    void SetOnAir(bool iValue) override { fState->SetOnAirEx(iValue, QString()); }
    void SetOnAirEx(bool iValue, const QString& iSource) override
    {
        fState->SetOnAirEx(iValue, iSource);
    }
    std::int32_t IncPFLCount() override { return fState->IncPFLCount(); }
    std::int32_t DecPFLCount() override { return fState->DecPFLCount(); }
    std::int32_t GetPFLCount() override { return fState->GetPFLCount(); }
    std::int32_t IncExtPFLCount() override { return fState->IncExtPFLCount(); }
    std::int32_t DecExtPFLCount() override { return fState->DecExtPFLCount(); }
    std::int32_t GetExtPFLCount() override { return fState->GetExtPFLCount(); }
    void SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData) override;

    void Initialize() override;
    void Finalize() override;
    void Startup() override;
    void Shutdown() override;

    // The process priority index actually requested from "Options"/"PriorityClass"; -1
    // when the value was outside 0..5 and the priority was left alone.
    int RequestedPriorityClass() const { return fRequestedPriorityClass; }

protected:
    ~TInstanceData() override;

private:
    // An object of the service table, under the interface it is handed out as.
    struct TServiceSlot {
        TGUID IID;
        Ref<IInterface> Object;
    };
    // What the instance owns, released together in Finalize.
    struct TServiceSet {
        Ref<IConfiguration> Config;
        // In the order of the service table.
        std::vector<TServiceSlot> Services;
        Ref<IObserveAdapter> ObserveAdapter;
        Ref<TModuleList> Modules;
        Ref<INetworkSyncModule> NetworkSyncModule;
    };

    TInstanceData(const QString& iRootFolder, const QString& iInstanceName,
        const QString& iIconText, TInstanceRunMode iRunMode, TInstanceConfigParts iConfigParts,
        TInstanceServices iServices, TFactoryCreators iFactoryCreators,
        QList<TModuleClass> iModuleClasses);

    void Build(TFactoryCreators iFactoryCreators);
    void ApplyPriorityClass();
    void Log(TLogCategory iCategory, const QString& iText);
    void Broadcast(
        const QString& iType, const QVariantList& iData = {}, const Ref<IInterface>& iExtData = {});
    // Handles the instance's queued messages (the instance commands).
    void DoProcessMessage(const Ref<IBaseMessage>& iMessage);
    // Frees the queue, the modules and every service; safe to call twice.
    void TearDown();
    template <class T> Ref<T> Get(const Ref<T> TServiceSet::*iMember);
    // The object of the service table's entry for interface T.
    template <class T> Ref<T> Service();

    QString fRootFolder;
    QString fConfigFolder;
    QString fInstanceName;
    QString fIconText;
    TInstanceRunMode fRunMode;
    TInstanceConfigParts fConfigParts;
    TInstanceServices fServices;
    QList<TModuleClass> fModuleClasses;
    TInstanceSettings fSettings;
    int fRequestedPriorityClass = -1;
    QStringList fEarlyWarnings;
    std::unique_ptr<TInstanceState> fState;
    std::unique_ptr<TMessageDispatcher> fMessageDispatcher;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    std::unique_ptr<TFactory> fFactory;
    // Guards the service references (held only while one is copied or swapped out).
    std::mutex fServicesLock;
    TServiceSet fSet;
    bool fFinalized = false;
};
