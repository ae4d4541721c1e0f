#pragma once

// A base for small stand-ins of the central instance (tests, tools): every operation of
// IInstanceData but the four the object model needs answers neutrally (empty texts, null
// services, zero counts, no broadcasts). A stand-in derives from it, adds the reference
// counting it wants and implements GetConfig, GetFactory, GetSystemLog and
// GetMessageDispatcher. GetRepositoryItem, GetModules and GetRecycleBin raise.

// The services it hands out (null) are declared above the core: a test that uses the stub
// links the application core.
#include "app/DatabaseListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "audio/AudioDeviceIntf.h"
#include "audio/AudioRoutingIntf.h"
#include "audio/FileManagerIntf.h"
#include "core/EngineClock.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "audio/SerialPortIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"

class TInstanceDataStub : public virtual IInstanceData {
public:
    QString GetProductName() override { return QStringLiteral("K&V STROVEL"); }
    void GetProductVersion(std::int32_t& oMajor, std::int32_t& oMinor, std::int32_t& oRelease,
        std::int32_t& oBuild, QString& oBetaname) override
    {
        // All five outputs are written, so a caller may pass uninitialised variables.
        oMajor = oMinor = oRelease = oBuild = 0;
        oBetaname.clear();
    }
    QString GetName() override { return {}; }
    void SetName(const QString&) override { }
    QString GetDescription() override { return {}; }
    void SetDescription(const QString&) override { }
    TInstanceRunMode GetRunMode() override { return rmOther; }
    TInstanceConfigParts GetConfigParts() override { return NoInstanceConfigParts; }
    TPlayoutConfig GetPlayoutConfig() override { return {}; }
    QString GetRootFolder() override { return {}; }
    QString GetConfigFolder() override { return {}; }
    QString GetInstanceName() override { return {}; }
    QString GetIconText() override { return {}; }
    QString GetIconFolder() override { return {}; }
    TGlobalOptions GetOptions() override { return {}; }
    // The value is dropped: GetOptions still returns the default set after this call. A test that
    // depends on an option overrides GetOptions.
    void SetOptions(TGlobalOptions) override { }
    TQuorvaneFeatures GetFeatures() override { return {}; }
    // Not zero like the other numbers, so a conversion between samples and time can divide by it:
    // 24000 samples / 48000 = 0.5 s.
    std::int32_t GetSystemSampleRate() override { return 48000; }
    double GetDefaultFadeDuration() override { return 0; }
    void SetDefaultFadeDuration(double) override { }
    double GetEndMonDuration() override { return 0; }
    void SetEndMonDuration(double) override { }
    std::int32_t GetActiveRegionCount() override { return 0; }
    // A list object rather than a null Ref, so that callers can walk the names without a null
    // check.
    Ref<IStrings> GetRegionNames() override { return CreateStrings(); }
    Ref<IStrings> GetEffectiveRegionNames(bool) override { return CreateStrings(); }
    TRegionMappingArray GetRegionMapping() override { return {}; }
    // Throwing builds no Ref, so the item's interface can stay incomplete in this header.
    Ref<IPlaylistItem> GetRepositoryItem(TRepositoryItem) override { throw NotHere(); }
    Ref<ISerialPortManager> GetSerialPortManager() override { return {}; }
    Ref<IModuleList> GetModules() override { throw NotHere(); }
    Ref<IRemoteController> GetRemoteController() override { return {}; }
    Ref<IDatabaseList> GetDatabases() override { return {}; }
    Ref<IFileManager> GetFileManager() override { return {}; }
    Ref<IRecycleBinPlaylist> GetRecycleBin() override { throw NotHere(); }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return {}; }
    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType) override { return {}; }
    Ref<IPlaybackDeviceList> GetPlaybackDevices() override { return {}; }
    Ref<IRecordDeviceList> GetRecordDevices() override { return {}; }
    Ref<IPlaybackAudioRouting> GetPlaybackRouting() override { return {}; }
    Ref<IRecordAudioRouting> GetRecordRouting() override { return {}; }
    Ref<ILogger> GetLogger() override { return {}; }
    // An empty shared_ptr: code that reads user accounts through it has to test it first.
    std::shared_ptr<ISQLConnection> GetAuthDatabaseConnection() override { return {}; }
    Ref<IStrings> GetCommandList() override { return CreateStrings(); }
    QString GetRuntimeData(const QString&) override { return {}; }
    void SetRuntimeData(const QString&, const QString&) override { }
    TDateTime GetTimeCorrection() override { return 0; }
    void SetTimeCorrection(TDateTime) override { }
    // Follows the engine clock, so two calls can differ. SetTimeCorrection has no influence on it.
    TDateTime FakeNow() override { return TEngineClock::Current(); }
    QString GetTempDir() override { return {}; }
    QString GetTempFilename(const QString&) override { return {}; }
    bool GetOnAir() override { return false; }
    void SetOnAir(bool) override { }
    void SetOnAirEx(bool, const QString&) override { }
    // Nothing is counted: after two calls of IncPFLCount, GetPFLCount still returns 0.
    std::int32_t IncPFLCount() override { return 0; }
    std::int32_t DecPFLCount() override { return 0; }
    std::int32_t GetPFLCount() override { return 0; }
    std::int32_t IncExtPFLCount() override { return 0; }
    std::int32_t DecExtPFLCount() override { return 0; }
    std::int32_t GetExtPFLCount() override { return 0; }
    void SendNetworkMessage(const QString&, const Ref<IPersistentStorage>&) override { }
    void Initialize() override { }
    void Finalize() override { }
    void Startup() override { }
    void Shutdown() override { }

private:
    // The operations whose result types belong to units above the core raise instead.
    static Exception NotHere()
    {
        // Built here but thrown by the caller: the throw expression stands in the operation
        // itself, which then needs no return value.
        return Exception(QStringLiteral("Not available in this stand-in of the instance"));
    }
};
