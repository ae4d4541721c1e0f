#include "app/DatabaseList.h"

#include "CommandTestSupport.h"
#include "core/ConfigObject.h"
#include "core/ConfigStringList.h"
#include "core/ConfigStringListList.h"
#include "core/PersistentAttributes.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using apptest::TTestInstance;

namespace {

// A database that connects at once unless told to fail.
class TTestDatabase : public TConfigObject, public virtual IDatabase {
public:
    static const TClassInfo& ClassInfo()
    {
        // The two persistent fields are what the configuration lines set: "UniqueID=A" fills
        // fUniqueID and "Fail=on" makes the connection throw. The class ID "TestDB" has to match
        // the "Type=" line that Load writes, or the sections would not lead to this class.
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestDatabase, TConfigObject>("TTestDatabase",
                Attributes(ClassIDAttribute("TestDB"), ClassDescriptionAttribute("Test database"),
                    PersistentFields(
                        Field(&TTestDatabase::fUniqueID, PersistentStringAttribute("UniqueID", "")),
                        Field(&TTestDatabase::fFail, PersistentOnOffAttribute("Fail", false)))));
        return sInfo;
    }
    explicit TTestDatabase(const Ref<IInstanceData>& iInstance)
        : TConfigObject(iInstance)
    {
        fChangeMessage = QStringLiteral("DATABASE_CHANGE");
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The database interface is tried first and anything else goes to the base class, so the
        // object still answers for the interfaces of TConfigObject.
        if (QueryInterfaceOf<IDatabase>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void SetActiveSync() override
    {
        // Counted before the possible throw, so a failed attempt counts as one too.
        ++fConnectAttempts;
        // The text reappears at the end of the list's log line, where
        // ConnectAllLogsFailuresAndActivatesEveryDatabase looks for it.
        if (fFail)
            throw Exception(QStringLiteral("host unreachable"));
        SetActive(true);
    }
    QString GetUniqueID() override { return ReadField(fUniqueID); }
    Ref<IPlaylistItem> CreatePlaylistItem(const QString&) override { return {}; }
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    void SavePlaylistItem(const Ref<IPlaylistItem>&) override { }
    Ref<IPlaylistItem> ReverseLookup(const QString&) override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return {}; }

    QString fUniqueID;
    bool fFail = false;
    int fConnectAttempts = 0;
};

class DatabaseList : public ::testing::Test {
protected:
    void SetUp() override
    {
        fInstance.fFactory.Register<TTestDatabase>(IDatabase::IID);
        fList = Ref<IDatabaseList>(NewObject<TDatabaseList>(fInstanceRef, false));
    }
    void TearDown() override
    {
        // The list is deactivated and emptied while the instance its databases were created with
        // still exists.
        fList->SetActive(false);
        fList->Clear();
    }
    // Takes one inner list of "Key=Value" lines per database, in list order. The type line is put
    // in front of each, so callers give just the lines that differ.
    void Load(const QList<QStringList>& iSets)
    {
        Ref<IConfigValuesList> config(TConfigStringListList::Create());
        for (const QStringList& lines : iSets) {
            Ref<IConfigValues> values(TConfigStringList::Create());
            values->AddStringArray(QStringList { "Type=TestDB" } + lines);
            config->Add(values);
        }
        fList->SetConfig(config);
    }
    // The cast reaches members that IDatabase does not offer, such as fConnectAttempts. It gives
    // null for an item of another class, and the pointer holds no reference, so it must not be
    // kept after the item leaves the list.
    TTestDatabase* Database(std::int32_t iIndex)
    {
        return dynamic_cast<TTestDatabase*>(fList->GetItem(iIndex).get());
    }
    // Matches a fragment of the message, so it counts duplicate warnings for any ID since the
    // instance was created. The count never goes back, which is why the tests compare running
    // totals.
    int Duplicates() { return fInstance.fLog.Count(lcError, QStringLiteral("same database ID")); }

    // Declared before fList and therefore destroyed after it, so the list never outlives its
    // instance.
    TTestInstance fInstance;
    const Ref<IInstanceData>& fInstanceRef = &fInstance;
    Ref<IDatabaseList> fList;
};

} // namespace

TEST_F(DatabaseList, LoadsFromDatabaseSections)
{
    EXPECT_EQ(fList->GetSectionPrefix(), QStringLiteral("Database"));
    Load({ { "UniqueID=QuorvaneDB:1" }, { "UniqueID=Browser" } });
    ASSERT_EQ(fList->GetCount(), 2);
    EXPECT_EQ(Database(1)->GetUniqueID(), QStringLiteral("Browser"));
    EXPECT_FALSE(Database(0)->GetActive());
    EXPECT_EQ(Duplicates(), 0);
}

// Two rules differ here: the duplicate check ignores case, while the search compares exactly.
// "QuorvaneDB:1" and "quorvanedb:1" therefore raise one warning, yet each finds its own item, and
// "QUORVANEDB:1" finds none.
TEST_F(DatabaseList, DuplicateIDsAreWarnedAboutAndTheFirstIsFound)
{
    Load({ { "UniqueID=QuorvaneDB:1" }, { "UniqueID=quorvanedb:1" }, { "UniqueID=Other" } });
    EXPECT_EQ(Duplicates(), 1);
    EXPECT_EQ(fInstance.fLog.Count(lcError,
                  QStringLiteral("There are two or more databases with the same database ID "
                                 "(quorvanedb:1) registered in the configuration. This will "
                                 "lead to unexpected behaviour.")),
        1);
    ASSERT_EQ(fList->GetCount(), 3);
    EXPECT_EQ(fList->FindByUniqueID(QStringLiteral("QuorvaneDB:1")).get(), fList->GetItem(0).get());
    EXPECT_EQ(fList->FindByUniqueID(QStringLiteral("quorvanedb:1")).get(), fList->GetItem(1).get());
    EXPECT_FALSE(fList->FindByUniqueID(QStringLiteral("QUORVANEDB:1")));

    // Every later change checks again.
    fList->Delete(2);
    // Deleting "Other" leaves the clashing pair in place, so the new check logs a second error.
    EXPECT_EQ(Duplicates(), 2);
    fList->Delete(1);
    // With one of the pair gone the check runs without a finding, and the total stays at 2.
    EXPECT_EQ(Duplicates(), 2);
}

TEST_F(DatabaseList, ForwardsTheChangesOfItsDatabases)
{
    Load({ { "UniqueID=A" } });
    Ref<IUpdateObject> observer(NewObject<apptest::TRecorder>(fInstanceRef));
    Supports<IUpdateObject>(fList)->AddObserver(observer->GetMessageHandle());
    fList->GetItem(0)->SetEnabled(false);
    // The message may arrive after SetEnabled has returned, so the test polls for it. The
    // condition asks for exactly one item change.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        return dynamic_cast<apptest::TRecorder*>(observer.get())
                   ->Texts(QStringLiteral("LIST_ITEMCHANGE"))
                   .size()
            == 1;
    }));
}

// The cached search works on a snapshot of the list. An empty ID matches any database, and the
// database given as the third argument is passed over: with A and B loaded, giving A yields B.
TEST_F(DatabaseList, CachedSearchFollowsTheLastUpdate)
{
    EXPECT_FALSE(fList->FindByUniqueIDCached(QString(), false, {}));
    Load({ { "UniqueID=A" }, { "UniqueID=B" } });
    Ref<IDatabase> first = fList->GetItem(0);
    // This reference keeps B alive after its removal, so the later pointer comparison is made with
    // an existing object.
    Ref<IDatabase> second = fList->GetItem(1);
    EXPECT_EQ(fList->FindByUniqueIDCached(QString(), false, {}).get(), first.get());
    EXPECT_EQ(fList->FindByUniqueIDCached(QString(), true, first).get(), second.get());
    EXPECT_EQ(fList->FindByUniqueIDCached(QStringLiteral("B"), false, {}).get(), second.get());
    // The ID is compared with its case here as well, so "b" does not find "B".
    EXPECT_FALSE(fList->FindByUniqueIDCached(QStringLiteral("b"), true, {}));
    EXPECT_FALSE(fList->FindByUniqueIDCached(QStringLiteral("C"), true, {}));

    // The snapshot changes when the removing update ends, not before.
    Supports<IUpdateObject>(fList)->BeginUpdate();
    fList->Remove(second);
    EXPECT_EQ(fList->FindByUniqueIDCached(QStringLiteral("B"), false, {}).get(), second.get());
    Supports<IUpdateObject>(fList)->EndUpdate();
    EXPECT_FALSE(fList->FindByUniqueIDCached(QStringLiteral("B"), false, {}));
}

// The main thread holds an update open while another thread searches. A search that waited for the
// update would never let join return, so that failure would show as a hang and not as a failed
// expectation.
TEST_F(DatabaseList, CachedSearchDoesNotWaitForTheList)
{
    Load({ { "UniqueID=A" } });
    Supports<IUpdateObject>(fList)->BeginUpdate();
    std::atomic<bool> found { false };
    std::thread reader(
        [&] { found = bool(fList->FindByUniqueIDCached(QStringLiteral("A"), false, {})); });
    // Joined before EndUpdate, so the whole search falls inside the open update.
    reader.join();
    Supports<IUpdateObject>(fList)->EndUpdate();
    EXPECT_TRUE(found);
}

// One database fails, one connects and one is disabled. The failure of A must not stop B from
// being tried, and C is not connected at all, yet all three end up active.
TEST_F(DatabaseList, ConnectAllLogsFailuresAndActivatesEveryDatabase)
{
    Load({ { "UniqueID=A", "Fail=on" }, { "UniqueID=B" }, { "UniqueID=C", "Enabled=off" } });
    fList->ConnectAllSync();
    EXPECT_TRUE(fList->GetActive());
    EXPECT_EQ(Database(0)->fConnectAttempts, 1);
    EXPECT_EQ(Database(1)->fConnectAttempts, 1);
    EXPECT_EQ(Database(2)->fConnectAttempts, 0);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Database(i)->GetActive()) << i;
    EXPECT_EQ(fInstance.fLog.Count(lcError,
                  QStringLiteral("Error connecting to database Test database: host unreachable")),
        1);
    // The shorter fragment would also match an error about B or C, so a count of 1 shows that A's
    // is the sole one.
    EXPECT_EQ(fInstance.fLog.Count(lcError, QStringLiteral("Error connecting")), 1);
}
