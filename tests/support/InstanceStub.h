#pragma once

// A stand-in for the central instance in tests and benchmarks. The stub is not the instance
// itself: it hands one out (Instance(), or `&stub` as the tests have always written it),
// and that instance answers every operation by calling the stub's virtual function of the
// same name. A test overrides the ones it needs; the rest answer neutrally (empty texts,
// null services, zero counts, no broadcasts), and GetRepositoryItem, GetModules and
// GetRecycleBin raise. Only the stub's implementation includes the instance's interface,
// so that a test that merely uses the stub is not rebuilt when that interface changes.
//
// TDispatcher is the message dispatcher the instance answers with (the real one unless a
// test wants a recording one); the configuration, factory and system log are the ones the
// caller hands in (none unless set). TCounting says how references count:
// TSemiInterfacedObject (the default) for a stub on the stack or in a fixture that outlives
// its users, TInterfacedObject for one made with new whose instance goes to a Ref at once:
// the stub is freed with the instance's last reference.

// The services the instance hands out are complete here, so that a test's override can
// make and return them; the instance's own interface is not.
#include "app/DatabaseListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/FileManagerIntf.h"
#include "audio/intf/SerialPortIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/InstanceServicesIntf.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"
#include "core/MessageDispatcher.h"
#include "core/SemiInterfacedObject.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/TextRoutines.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>

class IFactory;
class IInstanceData;
class ILogger;
class IModuleList;
class IPersistentStorage;
class IPlaylistItem;
class IRecycleBinPlaylist;
class ISQLConnection;
class TInterfacedObject;

class TInstanceStubBase {
public:
    TInstanceStubBase(const TInstanceStubBase&) = delete;
    TInstanceStubBase& operator=(const TInstanceStubBase&) = delete;
    virtual ~TInstanceStubBase();

    // The instance the objects under test are given; it lives as long as the stub.
    const Ref<IInstanceData>& Instance() const { return fInstance; }
    const Ref<IInstanceData>& operator&() const { return fInstance; }
    // The stub behind an instance one of them handed out; null for any other instance.
    static TInstanceStubBase* StubOf(IInstanceData* iInstance);
    // A Ref to the stub itself counts as a reference to its instance.
    std::int32_t _AddRef();
    std::int32_t _Release();

    // The services the instance answers with; the caller keeps them alive at least as
    // long as the instance.
    void UseConfig(IConfiguration* iConfig) { fConfigIntf = iConfig; }
    void UseFactory(IFactory* iFactory) { fFactoryIntf = iFactory; }
    void UseSystemLog(ISystemLog* iSystemLog) { fSystemLogIntf = iSystemLog; }

    virtual Ref<IConfiguration> GetConfig();
    virtual Ref<IFactory> GetFactory();
    virtual Ref<ISystemLog> GetSystemLog();
    virtual Ref<IMessageDispatcher> GetMessageDispatcher() = 0;

    virtual QString GetProductName();
    virtual void GetProductVersion(std::int32_t& oMajor, std::int32_t& oMinor,
        std::int32_t& oRelease, std::int32_t& oBuild, QString& oBetaname);
    virtual QString GetName();
    virtual void SetName(const QString& iValue);
    virtual QString GetDescription();
    virtual void SetDescription(const QString& iValue);
    virtual TInstanceRunMode GetRunMode();
    virtual TInstanceConfigParts GetConfigParts();
    virtual TPlayoutConfig GetPlayoutConfig();
    virtual QString GetRootFolder();
    virtual QString GetConfigFolder();
    virtual QString GetInstanceName();
    virtual QString GetIconText();
    virtual QString GetIconFolder();

    virtual TGlobalOptions GetOptions();
    virtual void SetOptions(TGlobalOptions iValue);
    virtual TQuorvaneFeatures GetFeatures();
    virtual std::int32_t GetSystemSampleRate();
    virtual double GetDefaultFadeDuration();
    virtual void SetDefaultFadeDuration(double iValue);
    virtual double GetEndMonDuration();
    virtual void SetEndMonDuration(double iValue);
    virtual std::int32_t GetActiveRegionCount();
    virtual Ref<IStrings> GetRegionNames();
    virtual Ref<IStrings> GetEffectiveRegionNames(bool iAll);
    virtual TRegionMappingArray GetRegionMapping();
    virtual Ref<IPlaylistItem> GetRepositoryItem(TRepositoryItem iItem);

    virtual Ref<ISerialPortManager> GetSerialPortManager();
    virtual Ref<IModuleList> GetModules();
    virtual Ref<IModuleList> GetDisabledModules();
    virtual Ref<IRemoteController> GetRemoteController();
    virtual Ref<IDatabaseList> GetDatabases();
    virtual Ref<IFileManager> GetFileManager();
    virtual Ref<IRecycleBinPlaylist> GetRecycleBin();
    virtual Ref<IStandardAttributeList> GetStandardAttributes();
    virtual Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iDeviceType);
    virtual Ref<IPlaybackDeviceList> GetPlaybackDevices();
    virtual Ref<IRecordDeviceList> GetRecordDevices();
    virtual Ref<IPlaybackAudioRouting> GetPlaybackRouting();
    virtual Ref<IRecordAudioRouting> GetRecordRouting();
    virtual Ref<ILogger> GetLogger();
    virtual std::shared_ptr<ISQLConnection> GetAuthDatabaseConnection();
    virtual Ref<IStrings> GetCommandList();

    virtual QString GetRuntimeData(const QString& iKey);
    virtual void SetRuntimeData(const QString& iKey, const QString& iValue);
    virtual TDateTime GetTimeCorrection();
    virtual void SetTimeCorrection(TDateTime iValue);
    virtual TDateTime FakeNow();
    virtual QString GetTempDir();
    virtual QString GetTempFilename(const QString& iExtension);
    virtual bool GetOnAir();
    virtual void SetOnAir(bool iValue);
    virtual void SetOnAirEx(bool iValue, const QString& iSource);
    virtual std::int32_t IncPFLCount();
    virtual std::int32_t DecPFLCount();
    virtual std::int32_t GetPFLCount();
    virtual std::int32_t IncExtPFLCount();
    virtual std::int32_t DecExtPFLCount();
    virtual std::int32_t GetExtPFLCount();
    virtual void SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData);

    virtual void Initialize();
    virtual void Finalize();
    virtual void Startup();
    virtual void Shutdown();

protected:
    // iCounted: the stub is freed with the last reference to its instance.
    explicit TInstanceStubBase(bool iCounted);
    // Waits for work run on threads of its own (an action list run asynchronously holds
    // the instance) to end; a derived stub calls it before its members go.
    static void WaitForAsyncWork();

private:
    class TInstance;

    std::unique_ptr<TInstance> fImplementation;
    Ref<IInstanceData> fInstance;
    IConfiguration* fConfigIntf = nullptr;
    IFactory* fFactoryIntf = nullptr;
    ISystemLog* fSystemLogIntf = nullptr;
};

template <class TDispatcher = TMessageDispatcher, class TCounting = TSemiInterfacedObject>
class TInstanceStub : public TInstanceStubBase {
public:
    TInstanceStub()
        : TInstanceStubBase(std::is_same_v<TCounting, TInterfacedObject>)
    {
    }
    ~TInstanceStub() override { WaitForAsyncWork(); }

    Ref<IMessageDispatcher> GetMessageDispatcher() override
    {
        return Ref<IMessageDispatcher>(&fDispatcher);
    }

    TDispatcher fDispatcher;
};
