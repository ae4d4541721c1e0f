// The instance's standard attributes: read at start from their file or converted from the
// older "Attributes" section, and merged with those of the databases.

#include "InstanceFixture.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseList.h"
#include "app/StandardAttributeServices.h"

#include "core/ConfigObject.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

using instancetest::TInstanceFixture;

namespace {

QStringList Describe(const Ref<IStandardAttributeList>& iList)
{
    QStringList result;
    for (std::int32_t i = 0; i < iList->GetCount(); ++i) {
        Ref<IStandardAttribute> item = iList->GetItem(i);
        result << QStringLiteral("%1 %2 %3")
                      .arg(item->GetName(), TEnum<TAttributeKind>::ToKey(item->GetKind()),
                          item->GetValues()->Join(QStringLiteral("|")));
    }
    return result;
}

class StandardAttributesAtStart : public TInstanceFixture {
protected:
    Ref<IStandardAttributeList> Started()
    {
        WriteConfig("gui", { "[Attributes]", "Genre=select:Rock;Pop", "Explicit=check:" });
        CreateInstance();
        fInstance->Initialize();
        return fInstance->GetStandardAttributes();
    }
};

TEST_F(StandardAttributesAtStart, TheOlderSectionIsConvertedWithoutAFile)
{
    EXPECT_EQ(
        Describe(Started()), QStringList({ "Genre DropDownList Rock|Pop", "Explicit Check " }));
}

TEST_F(StandardAttributesAtStart, TheFileWinsAndADamagedOneLeavesTheListEmpty)
{
    testsupport::WriteFileBytes(fDir.File("config/StandardAttributes.xml"),
        "<StandardAttributes><StandardAttribute Name=\"Mood\" Kind=\"Date\"/>"
        "</StandardAttributes>");
    EXPECT_EQ(Describe(Started()), QStringList({ "Mood Date " }));
    TearDown();

    testsupport::WriteFileBytes(fDir.File("config/StandardAttributes.xml"), "<Standard");
    EXPECT_TRUE(Describe(Started()).isEmpty());
}

// A database with attributes of its own.
class TAttributeDatabase : public TConfigObject, public virtual IDatabase {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TAttributeDatabase, TConfigObject>(
            "TAttributeDatabase", Attributes(ClassIDAttribute("AttributeDB")));
        return sInfo;
    }
    using TConfigObject::TConfigObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IDatabase>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void SetActiveSync() override { }
    QString GetUniqueID() override { return {}; }
    Ref<IPlaylistItem> CreatePlaylistItem(const QString&) override { return {}; }
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    void SavePlaylistItem(const Ref<IPlaylistItem>&) override { }
    Ref<IPlaylistItem> ReverseLookup(const QString&) override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }

    Ref<IStandardAttributeList> fAttributes;
};

class TAttributeInstance : public TInstanceStub<> {
public:
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }

    Ref<IDatabaseList> fDatabases;
    Ref<IStandardAttributeList> fAttributes;
};

TEST(GetAllStandardAttributes, TheInstancesComeFirstAndWinOverTheDatabasesByName)
{
    TFactoryStub factory;
    TAttributeInstance instance;
    instance.UseFactory(&factory);
    const Ref<IInstanceData> instanceRef(&instance);
    auto listOf = [&](const QStringList& iLines) {
        Ref<IStandardAttributeList> list = CreateStandardAttributeList(instanceRef);
        Ref<IStrings> lines = CreateStrings();
        lines->AddStringArray(iLines);
        AddLegacyStandardAttributes(instanceRef, list, lines);
        return list;
    };
    instance.fAttributes = listOf({ "Genre=select:Rock" });
    instance.fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(instanceRef, false));
    for (const QStringList& lines :
        { QStringList { "genre=Jazz", "Mood=Calm" }, QStringList { "MOOD=", "Era=" } }) {
        TAttributeDatabase* database = NewObject<TAttributeDatabase>(instanceRef);
        database->fAttributes = listOf(lines);
        instance.fDatabases->Add(Ref<IDatabase>(database));
    }
    instance.fDatabases->Add(Ref<IDatabase>(NewObject<TAttributeDatabase>(instanceRef)));

    Ref<IStandardAttributeList> all = GetAllStandardAttributes(instanceRef);
    EXPECT_EQ(Describe(all),
        QStringList({ "Genre DropDownList Rock", "Mood DropDown Calm", "Era SingleLine " }));
    EXPECT_EQ(instance.fAttributes->GetCount(), 1);
    EXPECT_NE(all.get(), instance.fAttributes.get());
    instance.fDatabases->Clear();
}

} // namespace
