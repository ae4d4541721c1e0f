/*
 * Takes an instance through the life of its modules and compares the steps they take, word for
 * word and in order. CreateInstance is given the module classes; Initialize first lets every
 * module register its classes and then initializes them one by one, and Finalize runs backwards.
 * The test modules write each step into one shared journal, which the tests read afterwards.
 * Further tests cover the search for a module by interface, network messages and the choice of the
 * main window.
 */
#include "app/Module.h"
#include "app/ModuleAttributes.h"
#include "app/ModuleList.h"

#include "InstanceFixture.h"

#include "app/startup/Startup.h"

#include "core/CoreErrors.h"
#include "core/FactoryClassAdapter.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"

using instancetest::TInstanceFixture;

namespace {

// What the test modules did, in order ("Init A", "Final B", ...).
QStringList& Journal()
{
    // One list for all tests in the program, so ModuleTest::SetUp has to empty it before each of
    // them.
    static QStringList sJournal;
    return sJournal;
}

// Implemented by TModuleA alone, which makes it the interface to search the module list for.
class IServiceA : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{24807EC8-7369-4B06-B744-1544677FB103}");
};

// No module supports this one. Only the class TProvided does, so the factory finds it while the
// module list must not.
class IProvided : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{171CFBC7-35DA-49A2-8C53-E584E832ADD7}");
};

class TProvided : public TInstanceObject, public IProvided {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TProvided, TInstanceObject>(
            "TProvided", Attributes(ClassIDAttribute("Provided")));
        return sInfo;
    }
    using TInstanceObject::TInstanceObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IProvided>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TInstanceObject::QueryInterface(iIID, oObject);
    }
};

// The tests compare the addresses of these three constants, so each stands for one particular
// window class.
const TMainWindowClassInfo kPlayoutWindow { "TPlayoutWindow", nullptr, rmPlayout, {}, {} };
const TMainWindowClassInfo kConfigWindow { "TConfigWindow", nullptr, rmOther, {}, {} };
const TMainWindowClassInfo kTagWindow { "TTagWindow", nullptr, rmOther, {}, {} };

// A module that writes its steps into the journal under its class ID.
class TJournalModule : public TModule {
public:
    // Has no class ID of its own. The derived modules bring theirs, and that ID marks their lines
    // in the journal.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TJournalModule, TModule>("TJournalModule");
        return sInfo;
    }
    using TModule::TModule;
    void InitializeClasses() override
    {
        Journal().append("Classes " + GetObjectClassID());
        TModule::InitializeClasses();
    }
    // Counts the classes the factory offers at this moment. Module A initializes before B and
    // still sees B's class, which shows that registration is a separate, earlier pass. Without a
    // factory no line is written.
    void Initialize() override
    {
        // Every module registered its classes before any initializes.
        if (Ref<IFactory> factory = fInstance->GetFactory())
            Journal().append(QStringLiteral("Init %1 sees %2 provided class(es)")
                                 .arg(GetObjectClassID())
                                 .arg(factory->GetClasses(IProvided::IID).size()));
    }
    void Finalize() override
    {
        Journal().append("Final " + GetObjectClassID());
        TModule::Finalize();
    }
};

// Offers two windows of priority 0, to be outranked by the one of module B with 100.
class TModuleA : public TJournalModule, public IServiceA {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TModuleA, TJournalModule>("TModuleA",
            Attributes(ClassIDAttribute("A"),
                ProvidesMainWindowAttribute("config", &kConfigWindow, 0),
                ProvidesMainWindowAttribute("tag", &kTagWindow, 0)));
        return sInfo;
    }
    using TJournalModule::TJournalModule;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IServiceA>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TJournalModule::QueryInterface(iIID, oObject);
    }
};

// The only module that provides a class, so the count of provided classes is 1 with it and 0
// without it.
class TModuleB : public TJournalModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TModuleB, TJournalModule>("TModuleB",
            Attributes(ClassIDAttribute("B"),
                ProvidesClassAttribute(IProvided::IID, TProvided::ClassInfo(), 5),
                ProvidesMainWindowAttribute("playout", &kPlayoutWindow, 100)));
        return sInfo;
    }
    using TJournalModule::TJournalModule;
};

// No Provides attributes at all.
class TModuleC : public TJournalModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TModuleC, TJournalModule>(
            "TModuleC", Attributes(ClassIDAttribute("C")));
        return sInfo;
    }
    using TJournalModule::TJournalModule;
};

// Carries network messages; records what it was handed.
class TSyncModule : public TModule, public INetworkSyncModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TSyncModule, TModule>(
            "TSyncModule", Attributes(ClassIDAttribute("Sync")));
        return sInfo;
    }
    using TModule::TModule;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<INetworkSyncModule>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    void SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData) override
    {
        // Notes whether data came along, since a null reference is possible here.
        Journal().append("Sent " + iType + (iData ? " with data" : ""));
    }
};

// A module whose initialization fails.
class TFailingModule : public TModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TFailingModule, TModule>(
            "TFailingModule", Attributes(ClassIDAttribute("Failing")));
        return sInfo;
    }
    using TModule::TModule;
    // Writes nothing to the journal, so this module shows up in a test only through its exception.
    void Initialize() override { throw Exception("Device missing"); }
};

class ModuleTest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        Journal().clear();
    }
};

TEST_F(ModuleTest, ModulesStartInRegistrationOrderAndFinalizeInReverse)
{
    // Module A is listed twice on purpose: each entry becomes a module of its own, with its own
    // steps.
    CreateInstance({ &TModuleA::ClassInfo(), &TModuleB::ClassInfo(), &TModuleC::ClassInfo(),
        &TModuleA::ClassInfo() });
    fInstance->Initialize();
    EXPECT_EQ(fInstance->GetModules()->GetCount(), 4);
    EXPECT_EQ(LogOf(lcStatus),
        QStringList({ "Loading module A...", "Loading module B...", "Loading module C...",
            "Loading module A..." }));

    // The observer's queue is deleted before the instance is finalized, and the handle is set to 0
    // because it no longer names a queue.
    fInstance->GetMessageDispatcher()->DeleteQueue(fObserver);
    fObserver = 0;
    fInstance->Finalize();
    // Read backwards, the order A, B, C, A of the start gives A, C, B, A at the end.
    EXPECT_EQ(Journal(),
        QStringList({ "Classes A", "Classes B", "Classes C", "Classes A",
            "Init A sees 1 provided class(es)", "Init B sees 1 provided class(es)",
            "Init C sees 1 provided class(es)", "Init A sees 1 provided class(es)", "Final A",
            "Final C", "Final B", "Final A" }));
}

TEST_F(ModuleTest, AFailingInitializationEndsTheInstancesInitialization)
{
    CreateInstance(
        { &TModuleA::ClassInfo(), &TFailingModule::ClassInfo(), &TModuleC::ClassInfo() });
    EXPECT_THROW(fInstance->Initialize(), Exception);
    // The modules before it were initialized, the ones after it not; all are finalized.
    fInstance->GetMessageDispatcher()->DeleteQueue(fObserver);
    fObserver = 0;
    fInstance->Finalize();
    // "Classes C" is there because registration was finished before the failure, while "Init C" is
    // missing. "Final C" shows that a module is finalized even if it was never initialized.
    EXPECT_EQ(Journal(),
        QStringList({ "Classes A", "Classes C", "Init A sees 0 provided class(es)", "Final C",
            "Final A" }));
}

TEST_F(ModuleTest, ProvidedClassesAreRegisteredWithTheirPriority)
{
    CreateInstance({ &TModuleB::ClassInfo() });
    fInstance->Initialize();
    QList<Ref<IFactoryClass>> classes = fInstance->GetFactory()->GetClasses(IProvided::IID);
    ASSERT_EQ(classes.size(), 1);
    EXPECT_EQ(classes[0]->GetClassID(), "Provided");
    EXPECT_TRUE(Supports<IProvided>(fInstance->GetFactory()->CreateObject(IProvided::IID, 0)));
}

TEST_F(ModuleTest, FindGivesTheFirstModuleThatSupportsTheInterface)
{
    // Module C does not support the interface, so the first match is at index 1. The second A at
    // index 2 must not be returned.
    CreateInstance({ &TModuleC::ClassInfo(), &TModuleA::ClassInfo(), &TModuleA::ClassInfo() });
    fInstance->Initialize();
    Ref<IModuleList> modules = fInstance->GetModules();
    Ref<IModule> found = modules->Find(IServiceA::IID, false);
    ASSERT_TRUE(found);
    // Compares the objects themselves, as the two A modules have the same class ID.
    EXPECT_EQ(found.get(), modules->GetItem(1).get());
    EXPECT_TRUE(modules->Contains(IServiceA::IID));
    EXPECT_FALSE(modules->Contains(IProvided::IID));
    EXPECT_FALSE(modules->Find(IProvided::IID, false));
    try {
        // With true, a failed search raises an exception instead of returning null.
        modules->Find(IProvided::IID, true);
        FAIL() << "nothing raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Module not found");
    }
    // Three modules have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(modules->GetItem(3), EListError);
}

TEST_F(ModuleTest, NetworkMessagesGoToTheObserversAndTheSyncModule)
{
    CreateInstance({ &TModuleC::ClassInfo(), &TSyncModule::ClassInfo() });
    fInstance->Initialize();
    // Removes the lines from the start of the modules, so that only the sending is compared.
    Journal().clear();
    fInstance->SendNetworkMessage("PLAYLIST", CreatePersistentObject());
    EXPECT_EQ(Messages(), QStringList({ "NETWORKMSG" }));
    EXPECT_EQ(LastData(), QVariantList({ QString("PLAYLIST"), QString() }));
    EXPECT_EQ(Journal(), QStringList({ "Sent PLAYLIST with data" }));
}

TEST_F(ModuleTest, TheModuleListOffersTheRunModesOfTheRegisteredClasses)
{
    // The registered classes are shared by the whole program. They are cleared before, so that
    // only the three below count.
    ClearRegisteredModuleClasses();
    RegisterModule(&TModuleA::ClassInfo(), &TModuleB::ClassInfo());
    RegisterModule(&TModuleC::ClassInfo());
    Ref<TModuleList> list(new TModuleList);
    const IMainWindowOffers& offers = *list;
    QList<TMainWindowOffer> all = offers.MainWindowOffers();
    // Cleared again before the first check that can end the test early, so nothing is left behind
    // for other tests. The offers are already in the variable all.
    ClearRegisteredModuleClasses();

    ASSERT_EQ(all.size(), 3);
    // The offers follow the order of registration and, within a module, that of its attributes.
    // Priority does not sort them: the window with 100 comes last.
    EXPECT_EQ(all[0].Identifier, "config");
    EXPECT_EQ(all[1].Identifier, "tag");
    EXPECT_EQ(all[2].Identifier, "playout");
    // With no identifier given, the playout window is chosen although it is last in the list.
    EXPECT_EQ(SelectMainWindowClass(all, ""), &kPlayoutWindow);
    EXPECT_EQ(SelectMainWindowClass(all, "tag"), &kTagWindow);
    // Upper and lower case count, and an unknown identifier gives null rather than the default
    // window.
    EXPECT_EQ(SelectMainWindowClass(all, "Tag"), nullptr);
}

} // namespace
