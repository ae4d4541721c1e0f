// The lookups among factory classes and scripts run through the scripting module (here a
// stand-in that records what it was asked to run).

#include "PlaylistTestSupport.h"

#include "playlist/ItemRoutines.h"

#include "app/ConfigObjectListIntf.h"
#include "app/Module.h"
#include "app/ModuleList.h"

#include "core/ClassAttributes.h"
#include "core/FactoryRoutines.h"
#include "core/ModuleListIntf.h"
#include "core/RefCountedImpl.h"
#include "scripting/intf/ScriptingModuleIntf.h"

namespace {

// A class with an ID and a priority whose objects are string lists holding the ID.
class TFakeClass : public TRefCountedImpl<IFactoryClass> {
public:
    // The priority kept here is what GetClassPriority reports. RegisterClass takes a priority of
    // its own as well, so the tests pass the same number in both places.
    TFakeClass(const char* iID, std::int32_t iPriority)
        : fID(QString::fromLatin1(iID))
        , fPriority(iPriority)
    {
    }
    QString GetClassID() override { return fID; }
    QString GetClassDescription() override { return {}; }
    QString GetClassTypeDescription() override { return {}; }
    QString GetClassCategory() override { return {}; }
    std::int32_t GetClassPriority() override { return fPriority; }
    QString GetClassColor() override { return {}; }
    bool SupportsClassID(const QString& iID) override
    {
        // Ignoring case lets "alsohigh" find the class whose ID is "AlsoHigh".
        return iID.compare(fID, Qt::CaseInsensitive) == 0;
    }
    void InitializeClass(const Ref<IInstanceData>&) override { }
    Ref<IInterface> CreateInstance(const Ref<IInstanceData>&) override
    {
        // The object carries the ID of the class that made it, so a test can tell from item 0
        // which class was picked.
        Ref<IStrings> object = CreateStrings();
        object->Add(fID);
        return Ref<IInterface>(object);
    }

private:
    QString fID;
    std::int32_t fPriority;
};

class TScriptingStandIn : public TModule, public IScriptingModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TScriptingStandIn, TModule>(
            "TScriptingStandIn", Attributes(ClassIDAttribute("ScriptingStandIn")));
        return sInfo;
    }
    using TModule::TModule;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // Answers for IScriptingModule first and leaves other interface IDs to TModule, so the
        // object can be reached both as a module and as the script runner.
        if (QueryInterfaceOf<IScriptingModule>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    void RunScript(const QString& iFilename, const QString& iParameters,
        const Ref<IPlaylist>& iCurrentPlaylist) override
    {
        // A run becomes one string of file, parameters and whether a playlist came along, for
        // example "/scripts/a.qvs|x=1|none".
        fRuns.append(iFilename + u'|' + iParameters + (iCurrentPlaylist ? "|list" : "|none"));
    }
    Ref<IConfigObjectList> GetNotificationScripts() override { return {}; }
    QStringList fRuns;
};

class TModulesInstance : public TInstanceStub<> {
public:
    // Hands out another reference to the one list in fModules, so a module added after the fixture
    // is built is still found.
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }
    Ref<TModuleList> fModules { new TModuleList };
};

class ServiceRoutinesTest : public ::testing::Test {
protected:
    ServiceRoutinesTest() { fInstance.UseFactory(&fFactory); }
    // The destructor body runs before the members are destroyed, so the list lets go of its
    // modules, which were created with this instance, while the instance and factory still exist.
    ~ServiceRoutinesTest() override { fInstance.fModules->Clear(); }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    TFactoryStub fFactory;
    TModulesInstance fInstance;
};

TEST_F(ServiceRoutinesTest, FactoryClassesByIDAndByPriority)
{
    const TGUID kind = IStrings::IID;
    // With nothing registered for the interface the result is a null reference, not an exception.
    EXPECT_FALSE(GetTopPriorityFactoryClass(Instance(), kind));
    fFactory.RegisterClass(kind, Ref<IFactoryClass>(new TFakeClass("Low", 1)), 1);
    fFactory.RegisterClass(kind, Ref<IFactoryClass>(new TFakeClass("High", 5)), 5);
    fFactory.RegisterClass(kind, Ref<IFactoryClass>(new TFakeClass("AlsoHigh", 5)), 5);
    // "Low" was registered first yet loses on priority, 1 against 5. Between the two classes with
    // priority 5, the one registered earlier wins.
    EXPECT_EQ(GetTopPriorityFactoryClass(Instance(), kind)->GetClassID(), QStringLiteral("High"));

    const QList<Ref<IFactoryClass>> classes = fFactory.GetClasses(kind);
    const Ref<IStrings> made
        = Supports<IStrings>(CreateInstanceFromFactoryClasses(Instance(), classes, "alsohigh"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetItem(0), QStringLiteral("AlsoHigh"));
    // An ID that no class supports raises an exception whose text ends with the ID asked for.
    EXPECT_EQ(ExceptionText([&] { CreateInstanceFromFactoryClasses(Instance(), classes, "None"); }),
        QStringLiteral("Unknown class: None"));
}

TEST_F(ServiceRoutinesTest, ScriptsRunThroughTheScriptingModule)
{
    EXPECT_EQ(ExceptionText([&] { RunScript(Instance(), "a.qvs", "x"); }),
        QStringLiteral("Module not found"));
    Ref<TScriptingStandIn> scripting(NewObject<TScriptingStandIn>(Instance()));
    fInstance.fModules->Add(Ref<IModule>(static_cast<IModule*>(scripting.get())));
    RunScript(Instance(), QStringLiteral("/scripts/a.qvs"), QStringLiteral("x=1"));
    // The record ends in "none" because RunScript was called without a playlist.
    EXPECT_EQ(scripting->fRuns, QStringList({ "/scripts/a.qvs|x=1|none" }));
}

} // namespace
