#pragma once

// The central instance as every program object sees it: the one object per running program
// that owns the shared services and the instance-wide state. Getters of services hand out
// the owned objects (never copies) and take no lock; after Finalize they hand out null.
// Any thread may call any operation except Initialize and Finalize (main thread).
//
// The instance is observable: observers receive "INSTANCE_STARTUP", "INSTANCE_SHUTDOWN",
// "INSTANCE_CHANGE", "RUNTIMEDATA_CHANGE" (key, value), "INSTANCE_TIMECORRECTION_CHANGE",
// "INSTANCE_ONAIRCHANGE" (state, source), "INSTANCE_PFLON", "INSTANCE_PFLOFF",
// "INSTANCE_EXTPFLON", "INSTANCE_EXTPFLOFF" and "NETWORKMSG" (type, origin, payload).

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceServicesIntf.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SystemLogIntf.h"
#include "core/TextRoutines.h"

#include <QString>

#include <cstdint>
#include <memory>

class IFactory;
class IModuleList;
class IPersistentStorage;
class IPlaylistItem;
class IRecycleBinPlaylist;
class IStrings;

class IInstanceData : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6DF0D2BD-7C51-43A0-87AB-961DD969F8DE}");

    // The configuration store.
    virtual Ref<IConfiguration> GetConfig() = 0;
    // The class factory.
    virtual Ref<IFactory> GetFactory() = 0;
    // The system log.
    virtual Ref<ISystemLog> GetSystemLog() = 0;
    // The message dispatcher.
    virtual Ref<IMessageDispatcher> GetMessageDispatcher() = 0;

    // --- identity and folders ------------------------------------------------------------
    virtual QString GetProductName() = 0;
    virtual void GetProductVersion(std::int32_t& oMajor, std::int32_t& oMinor,
        std::int32_t& oRelease, std::int32_t& oBuild, QString& oBetaname)
        = 0;
    virtual QString GetName() = 0;
    // Broadcasts "INSTANCE_CHANGE" when the value changed.
    virtual void SetName(const QString& iValue) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    virtual TInstanceRunMode GetRunMode() = 0;
    virtual TInstanceConfigParts GetConfigParts() = 0;
    virtual TPlayoutConfig GetPlayoutConfig() = 0;
    // Ends in a path delimiter.
    virtual QString GetRootFolder() = 0;
    // No trailing delimiter.
    virtual QString GetConfigFolder() = 0;
    virtual QString GetInstanceName() = 0;
    virtual QString GetIconText() = 0;
    virtual QString GetIconFolder() = 0;

    // --- settings ------------------------------------------------------------------------
    virtual TGlobalOptions GetOptions() = 0;
    virtual void SetOptions(TGlobalOptions iValue) = 0;
    virtual TQuorvaneFeatures GetFeatures() = 0;
    // Hertz.
    virtual std::int32_t GetSystemSampleRate() = 0;
    // Seconds.
    virtual double GetDefaultFadeDuration() = 0;
    virtual void SetDefaultFadeDuration(double iValue) = 0;
    virtual double GetEndMonDuration() = 0;
    virtual void SetEndMonDuration(double iValue) = 0;
    virtual std::int32_t GetActiveRegionCount() = 0;
    // A copy of the configured region names.
    virtual Ref<IStrings> GetRegionNames() = 0;
    // 255 names with iAll, else the active region count: configured or "Region %d".
    virtual Ref<IStrings> GetEffectiveRegionNames(bool iAll) = 0;
    virtual TRegionMappingArray GetRegionMapping() = 0;
    // A new item made from the configured file of section "Repository"; null when none is set.
    virtual Ref<IPlaylistItem> GetRepositoryItem(TRepositoryItem iItem) = 0;

    // --- services ------------------------------------------------------------------------
    virtual Ref<ISerialPortManager> GetSerialPortManager() = 0;
    virtual Ref<IModuleList> GetModules() = 0;
    // The modules switched off in this installation, which the instance did not load; a
    // new list, empty when every module is loaded.
    virtual Ref<IModuleList> GetDisabledModules() = 0;
    virtual Ref<IRemoteController> GetRemoteController() = 0;
    virtual Ref<IDatabaseList> GetDatabases() = 0;
    virtual Ref<IFileManager> GetFileManager() = 0;
    virtual Ref<IRecycleBinPlaylist> GetRecycleBin() = 0;
    virtual Ref<IStandardAttributeList> GetStandardAttributes() = 0;
    // The playback list for adtPlayback, the record list for adtRecording.
    virtual Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iDeviceType) = 0;
    virtual Ref<IPlaybackDeviceList> GetPlaybackDevices() = 0;
    virtual Ref<IRecordDeviceList> GetRecordDevices() = 0;
    virtual Ref<IPlaybackAudioRouting> GetPlaybackRouting() = 0;
    virtual Ref<IRecordAudioRouting> GetRecordRouting() = 0;
    virtual Ref<ILogger> GetLogger() = 0;
    // A new connection to the local user and token database.
    virtual std::shared_ptr<ISQLConnection> GetAuthDatabaseConnection() = 0;
    // The command vocabulary: the instance's and every module's commands.
    virtual Ref<IStrings> GetCommandList() = 0;

    // --- run-time state ------------------------------------------------------------------
    // Empty when the key is absent.
    virtual QString GetRuntimeData(const QString& iKey) = 0;
    // Broadcasts "RUNTIMEDATA_CHANGE" when the stored value changed.
    virtual void SetRuntimeData(const QString& iKey, const QString& iValue) = 0;
    virtual TDateTime GetTimeCorrection() = 0;
    // Always broadcasts "INSTANCE_TIMECORRECTION_CHANGE".
    virtual void SetTimeCorrection(TDateTime iValue) = 0;
    // The local clock plus the time correction; never waits for the instance's lock.
    virtual TDateTime FakeNow() = 0;
    virtual QString GetTempDir() = 0;
    // The temporary folder, "Quorvane-", a new GUID in braces and iExtension (with its dot).
    virtual QString GetTempFilename(const QString& iExtension) = 0;
    virtual bool GetOnAir() = 0;
    virtual void SetOnAir(bool iValue) = 0;
    // On a change: "INSTANCE_ONAIRCHANGE" (state, source) and the "OnAir" or "OffAir" list.
    virtual void SetOnAirEx(bool iValue, const QString& iSource) = 0;
    // The new count; 0 -> 1 broadcasts "INSTANCE_PFLON" and starts the "PFLOn" list.
    virtual std::int32_t IncPFLCount() = 0;
    // The new count; 1 -> 0 broadcasts "INSTANCE_PFLOFF" and starts the "PFLOff" list. A
    // count already 0 stays 0 and is logged as a warning.
    virtual std::int32_t DecPFLCount() = 0;
    virtual std::int32_t GetPFLCount() = 0;
    virtual std::int32_t IncExtPFLCount() = 0;
    virtual std::int32_t DecExtPFLCount() = 0;
    virtual std::int32_t GetExtPFLCount() = 0;
    // "NETWORKMSG" (type, empty origin, payload) to the observers, then to the network
    // synchronisation module when one is loaded.
    virtual void SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData) = 0;

    // --- life cycle ----------------------------------------------------------------------
    // Creates and starts the modules and loads the configured lists; once, after creation.
    virtual void Initialize() = 0;
    // Takes the modules, lists and services down; once, before the last release.
    virtual void Finalize() = 0;
    // Broadcast "INSTANCE_STARTUP" and "INSTANCE_SHUTDOWN".
    virtual void Startup() = 0;
    virtual void Shutdown() = 0;
};
