#include "app/ConfigObjectList.h"

#include "CommandTestSupport.h"
#include "app/IniFileConfiguration.h"
#include "core/ConfigObject.h"
#include "core/ConfigStringList.h"
#include "core/ConfigStringListList.h"
#include "core/PersistentAttributes.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using apptest::TTestInstance;

namespace {

class ITestThing : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E0B8F0D-33A4-4C51-9F36-0C7D1B9E2A48}");
};

class TAlpha : public TConfigObject, public virtual ITestThing {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TAlpha, TConfigObject>("TAlpha",
            Attributes(ClassIDAttribute("Alpha"),
                PersistentFields(
                    Field(&TAlpha::fHost, PersistentStringAttribute("Host", "localhost")))));
        return sInfo;
    }
    using TConfigObject::TConfigObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<ITestThing>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    QString fHost;
};

class TBeta : public TAlpha {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TBeta, TAlpha>("TBeta", Attributes(ClassIDAttribute("Beta")));
        return sInfo;
    }
    using TAlpha::TAlpha;
};

class TThingList : public TConfigObjectList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TThingList, TConfigObjectList>("TThingList",
            Attributes(PersistentXMLNodeNameAttribute("Things"),
                SerializableListGUIDsAttribute(IConfigObjectList::IID, ITestThing::IID)));
        return sInfo;
    }
    using TConfigObjectList::TConfigObjectList;
};

class TStuffList : public TThingList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TStuffList, TThingList>(
            "TStuffList", Attributes(PersistentXMLNodeNameAttribute("Stuff")));
        return sInfo;
    }
    using TThingList::TThingList;
};

class TPrefixedList : public TThingList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TPrefixedList, TThingList>(
            "TPrefixedList", Attributes(SectionPrefixAttribute("Slot")));
        return sInfo;
    }
    using TThingList::TThingList;
};

Ref<IConfigValues> Set(const QStringList& iLines)
{
    Ref<IConfigValues> values(TConfigStringList::Create());
    values->AddStringArray(iLines);
    return values;
}

Ref<IConfigValuesList> Sets(const QList<QStringList>& iSets)
{
    Ref<IConfigValuesList> result(TConfigStringListList::Create());
    for (const QStringList& lines : iSets)
        result->Add(Set(lines));
    return result;
}

class ConfigObjectList : public ::testing::Test {
protected:
    void SetUp() override
    {
        fInstance.fFactory.Register<TAlpha>(ITestThing::IID);
        fInstance.fFactory.Register<TBeta>(ITestThing::IID);
        fList = Ref<IConfigObjectList>(NewObject<TThingList>(fInstanceRef, false));
    }
    Ref<IConfigObject> Item(std::int32_t iIndex)
    {
        return dynamic_cast<TConfigObjectList*>(fList.get())->GetConfigObject(iIndex);
    }
    QString Host(std::int32_t iIndex) { return dynamic_cast<TAlpha*>(Item(iIndex).get())->fHost; }
    Ref<IConfigObject> NewAlpha() { return Ref<IConfigObject>(NewObject<TAlpha>(fInstanceRef)); }

    TTestInstance fInstance;
    const Ref<IInstanceData>& fInstanceRef = &fInstance;
    Ref<IConfigObjectList> fList;
};

} // namespace

TEST_F(ConfigObjectList, ConfigurationHeadsEverySetWithItsType)
{
    fList->SetConfig(Sets({ { "Type=Alpha", "Host=studio1" }, { "Type=Beta", "Host=studio2" } }));
    ASSERT_EQ(fList->GetCount(), 2);
    EXPECT_EQ(Host(0), QStringLiteral("studio1"));
    EXPECT_EQ(Host(1), QStringLiteral("studio2"));
    EXPECT_TRUE(dynamic_cast<TBeta*>(Item(1).get()));

    Ref<IConfigValuesList> config = fList->GetConfig();
    ASSERT_EQ(config->GetCount(), 2);
    EXPECT_EQ(config->GetItem(0)->GetItem(0), QStringLiteral("Type=Alpha"));
    EXPECT_EQ(
        config->GetItem(0)->ReadString(QStringLiteral("Host"), {}), QStringLiteral("studio1"));
    EXPECT_EQ(config->GetItem(1)->GetItem(0), QStringLiteral("Type=Beta"));
}

TEST_F(ConfigObjectList, AnUnknownTypeIsLoggedAndTheRestLoads)
{
    fList->SetConfig(Sets({ { "Type=Alpha", "Host=one" }, { "Type=Gamma", "Host=lost" },
        { "Host=untyped" }, { "Type=Beta", "Host=three" } }));
    ASSERT_EQ(fList->GetCount(), 2);
    EXPECT_EQ(Host(0), QStringLiteral("one"));
    EXPECT_EQ(Host(1), QStringLiteral("three"));
    EXPECT_EQ(fInstance.fLog.Count(
                  lcError, QStringLiteral("Error creating object Gamma: Unknown class: Gamma")),
        1);
    // Two classes of the kind: a set without a type names none of them.
    EXPECT_EQ(fInstance.fLog.Count(lcError, QStringLiteral("Type is not specified.")), 1);
}

TEST_F(ConfigObjectList, ASetWithoutTypeTakesTheOnlyClassOfItsKind)
{
    TTestInstance single;
    single.fFactory.Register<TAlpha>(ITestThing::IID);
    Ref<IConfigObjectList> list(NewObject<TThingList>(&single, false));
    list->SetConfig(Sets({ { "Host=untyped" } }));
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(single.fLog.Entries().size(), 0u);
    list->Clear();
}

TEST_F(ConfigObjectList, ActiveListsHandTheirStateToTheirItems)
{
    Ref<IConfigObject> kept = NewAlpha();
    fList->Add(kept);
    EXPECT_FALSE(kept->GetActive());
    fList->SetActive(true);
    EXPECT_TRUE(kept->GetActive());

    Ref<IConfigObject> added = NewAlpha();
    fList->Add(added);
    EXPECT_TRUE(added->GetActive());
    fList->Remove(added);
    EXPECT_FALSE(added->GetActive());

    // A passive copy leaves its items' state alone, but hands its own switch on.
    Ref<IConfigObjectList> copy = Supports<IConfigObjectList>(fList->CreateEmpty());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(dynamic_cast<TConfigObjectList*>(copy.get())->IsPassive());
    copy->Add(kept);
    EXPECT_TRUE(kept->GetActive());
    copy->Add(added);
    EXPECT_FALSE(added->GetActive());
    copy->Remove(kept);
    EXPECT_TRUE(kept->GetActive());
    copy->SetActive(true);
    EXPECT_TRUE(added->GetActive());
    copy->Clear();

    fList->SetActive(false);
    EXPECT_FALSE(kept->GetActive());
    fList->Clear();
}

TEST_F(ConfigObjectList, SectionPrefixComesFromTheNodeName)
{
    EXPECT_EQ(fList->GetSectionPrefix(), QStringLiteral("Thing"));
    Ref<IConfigObjectList> stuff(NewObject<TStuffList>(fInstanceRef, false));
    EXPECT_EQ(stuff->GetSectionPrefix(), QStringLiteral("Item"));
    Ref<IConfigObjectList> prefixed(NewObject<TPrefixedList>(fInstanceRef, false));
    EXPECT_EQ(prefixed->GetSectionPrefix(), QStringLiteral("Slot"));
}

TEST_F(ConfigObjectList, RewritingAShorterListLeavesNoStaleSections)
{
    testsupport::TempDir dir;
    Ref<IConfiguration> store(TIniFileConfiguration::Create(dir.Path()));
    const QString category = QStringLiteral("things");
    const QString prefix = fList->GetSectionPrefix();

    QList<QStringList> five;
    for (int i = 0; i < 5; ++i)
        five.append({ "Type=Alpha", QStringLiteral("Host=h%1").arg(i) });
    fList->SetConfig(Sets(five));
    store->WriteMultiSectionValues(category, prefix, fList->GetConfig());
    store->WriteString(category, QStringLiteral("Thingamajig"), QStringLiteral("Keep"), "1");

    fList->Delete(4);
    fList->Delete(1);
    store->WriteMultiSectionValues(category, prefix, fList->GetConfig());
    store->Flush();

    Ref<IConfiguration> reread(TIniFileConfiguration::Create(dir.Path()));
    QStringList sections = reread->GetSections(category)->ToStringArray();
    sections.sort();
    EXPECT_EQ(sections, QStringList({ "Thing0", "Thing1", "Thing2", "Thingamajig" }));

    Ref<IConfigObjectList> loaded(NewObject<TThingList>(fInstanceRef, false));
    loaded->SetConfig(reread->ReadMultiSectionValues(category, prefix));
    ASSERT_EQ(loaded->GetCount(), 3);
    QStringList hosts;
    for (int i = 0; i < 3; ++i)
        hosts.append(dynamic_cast<TAlpha*>(
            dynamic_cast<TConfigObjectList*>(loaded.get())->GetConfigObject(i).get())
                         ->fHost);
    EXPECT_EQ(hosts, QStringList({ "h0", "h2", "h3" }));
    loaded->Clear();
    fList->Clear();
}
