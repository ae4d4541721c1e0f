#include "support/InstanceStub.h"

#include "core/AsyncThread.h"
#include "core/EngineClock.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <atomic>
#include <chrono>
#include <memory>

// The instance handed out: every operation goes to the stub that owns it.
class TInstanceStubBase::TInstance : public IInstanceData {
public:
    // Only stores the reference. The stub is still under construction at this point, so calling
    // one of its operations from here would not reach an override in a derived class.
    TInstance(TInstanceStubBase& iOwner, bool iCounted)
        : fOwner(iOwner)
        , fCounted(iCounted)
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // Answers for this inner object, not for the stub, so the interface obtained is the one
        // whose calls are forwarded.
        return QueryInterfaceOf<IInstanceData>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override
    {
        // Without counting the answer is always 0 and the counter stays untouched. Relaxed order
        // is enough for adding, because whoever takes a further reference already holds a valid
        // one.
        return fCounted ? fRefCount.fetch_add(1, std::memory_order_relaxed) + 1 : 0;
    }
    std::int32_t _Release() override
    {
        // Has to come before the subtraction: an uncounted stub may be a local variable or a
        // member, which must never reach the delete below.
        if (!fCounted)
            return 0;
        // The acquire-release order makes the writes of threads that released earlier visible to
        // the thread that deletes. Example: two references make the count 2; the first release
        // gives n = 1, the second n = 0 and the delete.
        const std::int32_t n = fRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        // Deletes the stub, not this object; the stub's unique_ptr then destroys this object too.
        // A counted stub must therefore have been created with new. std::addressof gives the real
        // address even where a class overloads operator&.
        if (n == 0)
            delete std::addressof(fOwner);
        // n is a local copy, because fRefCount may already be gone here.
        return n;
    }

    // From here on the operations are plain forwards; an answer is changed in the stub, not here.
    // A new pure operation in IInstanceData makes this class abstract, and the make_unique in the
    // stub's constructor fails to compile until a forward is added. One with a default body gives
    // no such error: without a forward, the stub's version would be bypassed silently.
    Ref<IConfiguration> GetConfig() override { return fOwner.GetConfig(); }
    Ref<IFactory> GetFactory() override { return fOwner.GetFactory(); }
    Ref<ISystemLog> GetSystemLog() override { return fOwner.GetSystemLog(); }
    Ref<IMessageDispatcher> GetMessageDispatcher() override
    {
        return fOwner.GetMessageDispatcher();
    }
    QString GetProductName() override { return fOwner.GetProductName(); }
    void GetProductVersion(std::int32_t& oMajor, std::int32_t& oMinor, std::int32_t& oRelease,
        std::int32_t& oBuild, QString& oBetaname) override
    {
        fOwner.GetProductVersion(oMajor, oMinor, oRelease, oBuild, oBetaname);
    }
    QString GetName() override { return fOwner.GetName(); }
    void SetName(const QString& iValue) override { fOwner.SetName(iValue); }
    QString GetDescription() override { return fOwner.GetDescription(); }
    void SetDescription(const QString& iValue) override { fOwner.SetDescription(iValue); }
    TInstanceRunMode GetRunMode() override { return fOwner.GetRunMode(); }
    TInstanceConfigParts GetConfigParts() override { return fOwner.GetConfigParts(); }
    TPlayoutConfig GetPlayoutConfig() override { return fOwner.GetPlayoutConfig(); }
    QString GetRootFolder() override { return fOwner.GetRootFolder(); }
    QString GetConfigFolder() override { return fOwner.GetConfigFolder(); }
    QString GetInstanceName() override { return fOwner.GetInstanceName(); }
    QString GetIconText() override { return fOwner.GetIconText(); }
    QString GetIconFolder() override { return fOwner.GetIconFolder(); }
    TGlobalOptions GetOptions() override { return fOwner.GetOptions(); }
    void SetOptions(TGlobalOptions iValue) override { fOwner.SetOptions(iValue); }
    TQuorvaneFeatures GetFeatures() override { return fOwner.GetFeatures(); }
    std::int32_t GetSystemSampleRate() override { return fOwner.GetSystemSampleRate(); }
    double GetDefaultFadeDuration() override { return fOwner.GetDefaultFadeDuration(); }
    void SetDefaultFadeDuration(double iValue) override { fOwner.SetDefaultFadeDuration(iValue); }
    double GetEndMonDuration() override { return fOwner.GetEndMonDuration(); }
    void SetEndMonDuration(double iValue) override { fOwner.SetEndMonDuration(iValue); }
    std::int32_t GetActiveRegionCount() override { return fOwner.GetActiveRegionCount(); }
    Ref<IStrings> GetRegionNames() override { return fOwner.GetRegionNames(); }
    Ref<IStrings> GetEffectiveRegionNames(bool iAll) override
    {
        return fOwner.GetEffectiveRegionNames(iAll);
    }
    TRegionMappingArray GetRegionMapping() override { return fOwner.GetRegionMapping(); }
    Ref<IPlaylistItem> GetRepositoryItem(TRepositoryItem iItem) override
    {
        return fOwner.GetRepositoryItem(iItem);
    }
    Ref<ISerialPortManager> GetSerialPortManager() override
    {
        return fOwner.GetSerialPortManager();
    }
    Ref<IModuleList> GetModules() override { return fOwner.GetModules(); }
    Ref<IModuleList> GetDisabledModules() override { return fOwner.GetDisabledModules(); }
    Ref<IRemoteController> GetRemoteController() override { return fOwner.GetRemoteController(); }
    Ref<IDatabaseList> GetDatabases() override { return fOwner.GetDatabases(); }
    Ref<IFileManager> GetFileManager() override { return fOwner.GetFileManager(); }
    Ref<IRecycleBinPlaylist> GetRecycleBin() override { return fOwner.GetRecycleBin(); }
    Ref<IStandardAttributeList> GetStandardAttributes() override
    {
        return fOwner.GetStandardAttributes();
    }
    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iDeviceType) override
    {
        return fOwner.GetAudioDevices(iDeviceType);
    }
    Ref<IPlaybackDeviceList> GetPlaybackDevices() override { return fOwner.GetPlaybackDevices(); }
    Ref<IRecordDeviceList> GetRecordDevices() override { return fOwner.GetRecordDevices(); }
    Ref<IPlaybackAudioRouting> GetPlaybackRouting() override { return fOwner.GetPlaybackRouting(); }
    Ref<IRecordAudioRouting> GetRecordRouting() override { return fOwner.GetRecordRouting(); }
    Ref<ILogger> GetLogger() override { return fOwner.GetLogger(); }
    std::shared_ptr<ISQLConnection> GetAuthDatabaseConnection() override
    {
        return fOwner.GetAuthDatabaseConnection();
    }
    Ref<IStrings> GetCommandList() override { return fOwner.GetCommandList(); }
    QString GetRuntimeData(const QString& iKey) override { return fOwner.GetRuntimeData(iKey); }
    void SetRuntimeData(const QString& iKey, const QString& iValue) override
    {
        fOwner.SetRuntimeData(iKey, iValue);
    }
    TDateTime GetTimeCorrection() override { return fOwner.GetTimeCorrection(); }
    void SetTimeCorrection(TDateTime iValue) override { fOwner.SetTimeCorrection(iValue); }
    TDateTime FakeNow() override { return fOwner.FakeNow(); }
    QString GetTempDir() override { return fOwner.GetTempDir(); }
    QString GetTempFilename(const QString& iExtension) override
    {
        return fOwner.GetTempFilename(iExtension);
    }
    bool GetOnAir() override { return fOwner.GetOnAir(); }
    void SetOnAir(bool iValue) override { fOwner.SetOnAir(iValue); }
    void SetOnAirEx(bool iValue, const QString& iSource) override
    {
        fOwner.SetOnAirEx(iValue, iSource);
    }
    std::int32_t IncPFLCount() override { return fOwner.IncPFLCount(); }
    std::int32_t DecPFLCount() override { return fOwner.DecPFLCount(); }
    std::int32_t GetPFLCount() override { return fOwner.GetPFLCount(); }
    std::int32_t IncExtPFLCount() override { return fOwner.IncExtPFLCount(); }
    std::int32_t DecExtPFLCount() override { return fOwner.DecExtPFLCount(); }
    std::int32_t GetExtPFLCount() override { return fOwner.GetExtPFLCount(); }
    void SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData) override
    {
        fOwner.SendNetworkMessage(iType, iData);
    }
    void Initialize() override { fOwner.Initialize(); }
    void Finalize() override { fOwner.Finalize(); }
    void Startup() override { fOwner.Startup(); }
    void Shutdown() override { fOwner.Shutdown(); }

    // The way back from the handed-out instance to its stub, used by StubOf.
    TInstanceStubBase& Owner() { return fOwner; }

private:
    // Cannot dangle while this object lives, since the stub owns it and goes no earlier than it
    // does.
    TInstanceStubBase& fOwner;
    // Fixed for life: a switch between the modes would leave references taken in one mode
    // unbalanced in the other.
    const bool fCounted;
    // Starts at 0, not 1, because the stub's own handle does not count. A counted stub from which
    // nobody ever took a reference is not deleted by itself.
    std::atomic<std::int32_t> fRefCount { 0 };
};

namespace {

// The operations whose result types belong to units above the core raise instead.
Exception NotHere()
{
    return Exception(QStringLiteral("Not available in this stand-in of the instance"));
}

} // namespace

// Members are initialised in the order of their declaration, not of this list, so fImplementation
// must stay declared before fInstance, which takes its pointer.
TInstanceStubBase::TInstanceStubBase(bool iCounted)
    : fImplementation(std::make_unique<TInstance>(*this, iCounted))
    // The stub's own handle carries no reference: a counted stub goes with the last of
    // its users' references, an uncounted one with its owner.
    , fInstance(Ref<IInstanceData>::Adopt(fImplementation.get()))
{
}

TInstanceStubBase::~TInstanceStubBase()
{
    // Empties the handle without a release. Its destructor would otherwise give back a reference
    // that was never taken and bring a counted stub's counter from 0 to -1.
    fInstance.Detach();
}

// Gives background work up to 20 seconds to end. This matters most for an uncounted stub: a Ref
// held by a running task does not keep it alive, so such work has to be over before the stub goes.
void TInstanceStubBase::WaitForAsyncWork()
{
    TAsyncThread::WaitForAll(std::chrono::seconds(20));
}

TInstanceStubBase* TInstanceStubBase::StubOf(IInstanceData* iInstance)
{
    // The cast yields null both for a null pointer and for an instance of another class, so
    // callers can pass any instance and test the result.
    auto* instance = dynamic_cast<TInstance*>(iInstance);
    return instance ? std::addressof(instance->Owner()) : nullptr;
}

// Shares the counter of the inner object: references taken on the stub and on the handed-out
// instance add up to one count.
std::int32_t TInstanceStubBase::_AddRef()
{
    return fImplementation->_AddRef();
}
std::int32_t TInstanceStubBase::_Release()
{
    // In a counted stub this may delete the stub itself, so no member may be used after the call.
    return fImplementation->_Release();
}

Ref<IConfiguration> TInstanceStubBase::GetConfig()
{
    // The Ref is made from the field at the time of the call, so a field set later shows in the
    // next call. GetFactory and GetSystemLog work the same way.
    return Ref<IConfiguration>(fConfigIntf);
}
Ref<IFactory> TInstanceStubBase::GetFactory()
{
    return Ref<IFactory>(fFactoryIntf);
}
Ref<ISystemLog> TInstanceStubBase::GetSystemLog()
{
    return Ref<ISystemLog>(fSystemLogIntf);
}

// A fixed text, unlike the other names and folders, which are empty.
QString TInstanceStubBase::GetProductName()
{
    return QStringLiteral("K&V STROVEL");
}
void TInstanceStubBase::GetProductVersion(std::int32_t& oMajor, std::int32_t& oMinor,
    std::int32_t& oRelease, std::int32_t& oBuild, QString& oBetaname)
{
    oMajor = oMinor = oRelease = oBuild = 0;
    oBetaname.clear();
}
QString TInstanceStubBase::GetName()
{
    return {};
}
// Dropped, so GetName stays empty; the other setters below behave alike.
void TInstanceStubBase::SetName(const QString&) { }
QString TInstanceStubBase::GetDescription()
{
    return {};
}
void TInstanceStubBase::SetDescription(const QString&) { }
TInstanceRunMode TInstanceStubBase::GetRunMode()
{
    return rmOther;
}
TInstanceConfigParts TInstanceStubBase::GetConfigParts()
{
    return NoInstanceConfigParts;
}
TPlayoutConfig TInstanceStubBase::GetPlayoutConfig()
{
    return {};
}
QString TInstanceStubBase::GetRootFolder()
{
    return {};
}
QString TInstanceStubBase::GetConfigFolder()
{
    return {};
}
QString TInstanceStubBase::GetInstanceName()
{
    return {};
}
QString TInstanceStubBase::GetIconText()
{
    return {};
}
QString TInstanceStubBase::GetIconFolder()
{
    return {};
}
// Value-initialised on each call, whatever SetOptions was given before.
TGlobalOptions TInstanceStubBase::GetOptions()
{
    return {};
}
void TInstanceStubBase::SetOptions(TGlobalOptions) { }
TQuorvaneFeatures TInstanceStubBase::GetFeatures()
{
    return {};
}
// A usable rate, since time is computed by dividing by it: 96000 samples / 48000 = 2 s.
std::int32_t TInstanceStubBase::GetSystemSampleRate()
{
    return 48000;
}
double TInstanceStubBase::GetDefaultFadeDuration()
{
    return 0;
}
void TInstanceStubBase::SetDefaultFadeDuration(double) { }
double TInstanceStubBase::GetEndMonDuration()
{
    return 0;
}
void TInstanceStubBase::SetEndMonDuration(double) { }
// A constant, not derived from GetRegionNames: a test that overrides the names has to override
// this count and the mapping as well if they are to agree.
std::int32_t TInstanceStubBase::GetActiveRegionCount()
{
    return 0;
}
Ref<IStrings> TInstanceStubBase::GetRegionNames()
{
    return CreateStrings();
}
// The flag is ignored, so both variants give the same answer.
Ref<IStrings> TInstanceStubBase::GetEffectiveRegionNames(bool)
{
    return CreateStrings();
}
TRegionMappingArray TInstanceStubBase::GetRegionMapping()
{
    return {};
}
// Raises instead of returning null, so a test that reaches it without an override stops at the
// call and not at a later use of the result.
Ref<IPlaylistItem> TInstanceStubBase::GetRepositoryItem(TRepositoryItem)
{
    throw NotHere();
}
Ref<ISerialPortManager> TInstanceStubBase::GetSerialPortManager()
{
    return {};
}
Ref<IModuleList> TInstanceStubBase::GetModules()
{
    throw NotHere();
}
// Unlike GetModules this returns null and does not raise, so a caller has to check the result
// before walking it.
Ref<IModuleList> TInstanceStubBase::GetDisabledModules()
{
    return {};
}
Ref<IRemoteController> TInstanceStubBase::GetRemoteController()
{
    return {};
}
Ref<IDatabaseList> TInstanceStubBase::GetDatabases()
{
    return {};
}
Ref<IFileManager> TInstanceStubBase::GetFileManager()
{
    return {};
}
Ref<IRecycleBinPlaylist> TInstanceStubBase::GetRecycleBin()
{
    throw NotHere();
}
Ref<IStandardAttributeList> TInstanceStubBase::GetStandardAttributes()
{
    return {};
}
// The same null answer for each device type; code that opens a device needs an override.
Ref<IAudioDeviceList> TInstanceStubBase::GetAudioDevices(TAudioDeviceType)
{
    return {};
}
Ref<IPlaybackDeviceList> TInstanceStubBase::GetPlaybackDevices()
{
    return {};
}
Ref<IRecordDeviceList> TInstanceStubBase::GetRecordDevices()
{
    return {};
}
Ref<IPlaybackAudioRouting> TInstanceStubBase::GetPlaybackRouting()
{
    return {};
}
Ref<IRecordAudioRouting> TInstanceStubBase::GetRecordRouting()
{
    return {};
}
Ref<ILogger> TInstanceStubBase::GetLogger()
{
    return {};
}
std::shared_ptr<ISQLConnection> TInstanceStubBase::GetAuthDatabaseConnection()
{
    return {};
}
Ref<IStrings> TInstanceStubBase::GetCommandList()
{
    return CreateStrings();
}
// There is no store behind this: a value given to SetRuntimeData is not found again under its key.
QString TInstanceStubBase::GetRuntimeData(const QString&)
{
    return {};
}
void TInstanceStubBase::SetRuntimeData(const QString&, const QString&) { }
TDateTime TInstanceStubBase::GetTimeCorrection()
{
    return 0;
}
void TInstanceStubBase::SetTimeCorrection(TDateTime) { }
// Reads the clock directly and leaves GetTimeCorrection out, so overriding the correction alone
// does not shift this time.
TDateTime TInstanceStubBase::FakeNow()
{
    return TEngineClock::Current();
}
QString TInstanceStubBase::GetTempDir()
{
    return {};
}
// The extension is ignored and no name is made up. Code that writes a temporary file needs an
// override, as an empty name cannot be opened.
QString TInstanceStubBase::GetTempFilename(const QString&)
{
    return {};
}
bool TInstanceStubBase::GetOnAir()
{
    return false;
}
// The state is not kept: GetOnAir answers false even after SetOnAir(true).
void TInstanceStubBase::SetOnAir(bool) { }
void TInstanceStubBase::SetOnAirEx(bool, const QString&) { }
// Returns 0 instead of the raised count, so code that acts on the change from 0 to 1 never sees a
// 1 here. A test of that change overrides all three operations together.
std::int32_t TInstanceStubBase::IncPFLCount()
{
    return 0;
}
std::int32_t TInstanceStubBase::DecPFLCount()
{
    return 0;
}
std::int32_t TInstanceStubBase::GetPFLCount()
{
    return 0;
}
std::int32_t TInstanceStubBase::IncExtPFLCount()
{
    return 0;
}
std::int32_t TInstanceStubBase::DecExtPFLCount()
{
    return 0;
}
std::int32_t TInstanceStubBase::GetExtPFLCount()
{
    return 0;
}
// Messages vanish here; a test that checks what was sent overrides this and records the type and
// data.
void TInstanceStubBase::SendNetworkMessage(const QString&, const Ref<IPersistentStorage>&) { }
// These four steps do nothing and remember nothing, so the base sets no order for them and a test
// may leave them out.
void TInstanceStubBase::Initialize() { }
void TInstanceStubBase::Finalize() { }
void TInstanceStubBase::Startup() { }
void TInstanceStubBase::Shutdown() { }
