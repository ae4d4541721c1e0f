// The "Scheduling" page of an item's properties without widgets: the tri-state folder
// checks over a folder tree, the hour grid and the restrictions object, and the requests of
// the page on a SQLite music library made by the test (the station the page falls back to,
// one store per station, nothing sent below the manager's level).

#include "DBLibraryGuiTest.h"

#include "gui/database/common/DBFolderChecks.h"
#include "gui/database/common/DBItemRestrictions.h"
#include "gui/database/common/DBItemSchedulingPresenter.h"

#include "db/intf/FolderTreeNode.h"

#include "core/PersistentStorageIntf.h"

#include <gtest/gtest.h>

namespace {

// Music (1) with Pop (2: Eighties 3, Nineties 4) and Rock (5); Jingles (6); Unsorted.
std::unique_ptr<TDBFolderTreeNode> Tree()
{
    // Parents are named by ID, with "root" at the top. The list holds just the six folders, so
    // Unsorted does not come from it.
    return BuildFolderTree(
        JSONToPersistentStorage(QStringLiteral(R"([{"ID":"1","Name":"Music","Parent":"root"},)"
                                               R"({"ID":"2","Name":"Pop","Parent":"1"},)"
                                               R"({"ID":"3","Name":"Eighties","Parent":"2"},)"
                                               R"({"ID":"4","Name":"Nineties","Parent":"2"},)"
                                               R"({"ID":"5","Name":"Rock","Parent":"1"},)"
                                               R"({"ID":"6","Name":"Jingles","Parent":"root"}])"))
            ->AsArray(),
        true);
}

// The states of folders 1 to 6 and "unsorted" as letters: x checked, - mixed, . unchecked.
QString States(const TDBFolderChecks& iChecks)
{
    // One letter for each folder in a fixed order makes a whole tree comparable as one text:
    // "--x...." is folders 1 and 2 mixed, 3 checked and the rest unchecked.
    QString out;
    for (const char* id : { "1", "2", "3", "4", "5", "6", "unsorted" }) {
        const TDBFolderChecks::TState s = iChecks.State(QString::fromLatin1(id));
        out += s == TDBFolderChecks::csChecked ? u'x' : s == TDBFolderChecks::csMixed ? u'-' : u'.';
    }
    return out;
}

TEST(DBFolderChecksTest, ChecksSpreadUpAsTheyAreMade)
{
    struct TStep {
        const char* Folder;
        bool Check;
        const char* States;
    };
    // Load takes the item's folders and gives LoadedStates; the steps then run in order on the
    // same checks, and ItemFolders is the list left at the end, joined with commas.
    struct TCase {
        const char* Name;
        QStringList Loaded;
        const char* LoadedStates;
        std::vector<TStep> Steps;
        const char* ItemFolders;
    } cases[] = {
        { "in no folder", {}, "......x", {}, "" },
        { "unknown folders count as none", { "99" }, "......x", {}, "" },
        { "a deep folder", { "3" }, "--x....", {}, "3" },
        { "the only checked child unchecked", { "3" }, "--x....", { { "3", false, "......." } },
            "" },
        { "one of two checked children unchecked", { "3", "4" }, "--xx...",
            { { "3", false, "--.x..." } }, "4" },
        { "a folder above a checked one unchecked", { "1", "3" }, "x-x....",
            { { "1", false, "--x...." } }, "3" },
        { "a parent that is checked stops the walk", { "2", "3" }, "-xx....",
            { { "3", false, "-x....." } }, "2" },
        { "checks in tree order, unsorted left out", { "6" }, ".....x.",
            { { "unsorted", true, ".....xx" }, { "5", true, "-...xxx" } }, "5,6" },
    };
    // With 3 and 4 loaded, unchecking 3 leaves 2 and 1 mixed because 4 is still checked below
    // them. With 2 and 3 loaded, unchecking 3 leaves 2 checked, as its own check does not depend
    // on its children, and 1 stays mixed. In the last case 6 was there first, yet the result is
    // 5,6, the order of the tree.
    const std::unique_ptr<TDBFolderTreeNode> tree = Tree();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDBFolderChecks checks(*tree);
        checks.Load(c.Loaded);
        EXPECT_EQ(States(checks), QString::fromLatin1(c.LoadedStates));
        // Loading is no change, not even when an unknown folder such as 99 is dropped or Unsorted
        // gets its check.
        EXPECT_FALSE(checks.Changed());
        for (const TStep& step : c.Steps) {
            checks.SetChecked(QString::fromLatin1(step.Folder), step.Check);
            EXPECT_EQ(States(checks), QString::fromLatin1(step.States)) << step.Folder;
        }
        EXPECT_EQ(checks.Changed(), !c.Steps.empty());
        EXPECT_EQ(checks.ItemFolders().join(u','), QString::fromLatin1(c.ItemFolders));
    }
}

TEST(DBItemRestrictionsTest, TheGridAndTheObject)
{
    // A new object restricts nothing. The document still names all three fields, with null for
    // what is not restricted.
    TDBItemRestrictions r;
    EXPECT_EQ(r.Document()->AsJSon(),
        QStringLiteral(R"({"Hours":null,"NotBefore":null,"NotAfter":null})"));
    // Every hour forbidden and allowed again: no restriction.
    r.ClickWeek();
    // With all hours forbidden the text is 168 zeros, which is not the same as null, the value for
    // all hours allowed.
    EXPECT_EQ(r.Document()->FindString(QStringLiteral("Hours"), {}), QString(168, u'0'));
    r.ClickWeek();
    EXPECT_EQ(r.Document()->AsJSon(),
        QStringLiteral(R"({"Hours":null,"NotBefore":null,"NotAfter":null})"));

    r.ToggleHour(0, 5); // Monday 05:00
    // Days run from 0 to 6, so day 7 has to leave the text below with its single zero.
    r.ToggleHour(7, 0); // no such day
    QString hours(168, u'1');
    hours[5] = u'0';
    EXPECT_EQ(r.Document()->FindString(QStringLiteral("Hours"), {}), hours);
    r.ClickHourRow(5, false); // not allowed on every day: allowed on all
    EXPECT_EQ(r.Hours, TDBItemRestrictions::AllAllowed());
    // Now 05:00 is allowed on every day, so the same call forbids it on every day: a row is
    // cleared just when it is full.
    r.ClickHourRow(5, false);
    for (int day = 0; day < 7; ++day)
        EXPECT_FALSE(r.Hours[std::size_t(day)][5]) << day;
    r.ClickHourRow(22, true); // only 22:00 on every day
    // The ones belong at 22, 46, 70 and so on up to 166; the 05:00 row and all other hours are
    // zero.
    QString only(168, u'0');
    for (int day = 0; day < 7; ++day)
        only[day * 24 + 22] = u'1';
    EXPECT_EQ(r.Document()->FindString(QStringLiteral("Hours"), {}), only);
    // Sunday has just 22:00 allowed here, which counts as not full, so the first click fills the
    // day and the second empties it. Day 6 is the last 24 characters of the text.
    r.ClickDay(6); // Sunday not all allowed: all allowed
    EXPECT_EQ(r.Document()->FindString(QStringLiteral("Hours"), {}).right(24), QString(24, u'1'));
    r.ClickDay(6);
    EXPECT_EQ(r.Document()->FindString(QStringLiteral("Hours"), {}).right(24), QString(24, u'0'));

    // Read back: a short text allows the rest, dates not after 0 restrict nothing.
    const TDBItemRestrictions read = TDBItemRestrictions::FromAnswer(JSONToPersistentStorage(
        QStringLiteral(R"({"Hours":"01","NotBefore":"2026-03-01T06:30:00","NotAfter":"x"})")));
    // The text "01" covers Monday 00:00 and 01:00. The other 166 hours, up to Sunday 23:00 at
    // index 167, are missing and read as allowed.
    EXPECT_FALSE(read.Hours[0][0]);
    EXPECT_TRUE(read.Hours[0][1]);
    EXPECT_TRUE(read.Hours[6][23]);
    EXPECT_TRUE(read.HasNotBefore);
    EXPECT_EQ(DateTimeToISO8601(read.NotBefore), QStringLiteral("2026-03-01T06:30:00"));
    EXPECT_FALSE(read.HasNotAfter);
    EXPECT_EQ(read.Document()->FindString(QStringLiteral("NotBefore"), {}),
        QStringLiteral("2026-03-01T06:30:00"));
}

class DBItemSchedulingPresenterTest : public DBLibraryTest {
protected:
    void SetUp() override
    {
        DBLibraryTest::SetUp();
        fMusic = fAccess->CreateFolder(QStringLiteral("Music"), QString());
        fPop = fAccess->CreateFolder(QStringLiteral("Pop"), fMusic);
        fJingles = fAccess->CreateFolder(QStringLiteral("Jingles"), QString());
        fItem = AddItem(QStringLiteral("Song"), 200, fPop);
    }
    // Loads before it returns, so the tests start from the stored state. Without an access of its
    // own the page gets the fixture's, which has the right to edit.
    std::unique_ptr<TDBItemSchedulingPresenter> Loaded(
        const QString& iStation, const Ref<IDBAccess>& iAccess = {})
    {
        auto p = std::make_unique<TDBItemSchedulingPresenter>(
            iAccess ? iAccess : fAccess, fItem, iStation);
        p->Load();
        return p;
    }
    QString Get(const QString& iWhat, const QString& iStation)
    {
        return fAccess
            ->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/items/%1/%2").arg(fItem, iWhat), iStation, {}, {}, nullptr)
            ->AsJSon();
    }

    QString fMusic;
    QString fPop;
    QString fJingles;
    QString fItem;
};

TEST_F(DBItemSchedulingPresenterTest, AnUnknownStationMeansTheDefaultOne)
{
    const auto p = Loaded(QStringLiteral("99"));
    EXPECT_TRUE(p->CanEdit());
    EXPECT_EQ(p->EffectiveStation(), QStringLiteral("1"));
    EXPECT_EQ(p->Folders().State(fPop), TDBFolderChecks::csChecked);
    EXPECT_EQ(p->Folders().State(fMusic), TDBFolderChecks::csMixed);
    p->Folders().SetChecked(fJingles, true);
    p->Restrictions.HasNotAfter = true;
    p->Restrictions.NotAfter = ISO8601ToDateTime(QStringLiteral("2027-01-31T23:00:00"), 0);
    // The restrictions are written straight into the public object here, without the view, so the
    // test raises RestrictionsChanged itself.
    p->RestrictionsChanged = true;
    p->Save();
    EXPECT_EQ(Get(QStringLiteral("folders"), QStringLiteral("1")),
        QStringLiteral(R"(["%1","%2"])").arg(fPop, fJingles));
    // Hours and NotBefore were not restricted when the page was saved, and they leave no key in
    // the stored object.
    EXPECT_EQ(Get(QStringLiteral("restrictions"), QStringLiteral("1")),
        QStringLiteral(R"({"NotAfter":"2027-01-31T23:00:00"})"));
}

TEST_F(DBItemSchedulingPresenterTest, ApplyToAllStoresForEveryStationAndNothingChangedSendsNothing)
{
    const QString second
        = fAccess
              ->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), {},
                  JSONToPersistentStorage(QStringLiteral(R"({"Name":"Two"})")), nullptr)
              ->AsObject()
              ->FindString(QStringLiteral("ID"), {});
    ASSERT_FALSE(second.isEmpty());
    // An access reads the stations when it is made.
    const Ref<IDBAccess> access
        = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
    auto p = Loaded(QStringLiteral("1"), access);
    ASSERT_EQ(p->Stations().size(), 2u);
    // Allows 03:00 alone on every day, so that hour 4 below shows whether the stored grid was read
    // back.
    p->Restrictions.ClickHourRow(3, true);
    p->RestrictionsChanged = true;
    p->ApplyToAll = true;
    p->Save();
    const QString stored = Get(QStringLiteral("restrictions"), QStringLiteral("1"));
    // Without this check two stations that both stored nothing would pass the comparison that
    // follows.
    EXPECT_TRUE(stored.contains(QStringLiteral("Hours"))) << stored.toStdString();
    EXPECT_EQ(Get(QStringLiteral("restrictions"), second), stored);

    // Loaded again and saved unchanged: the folders stay as they are.
    p = Loaded(QStringLiteral("1"));
    EXPECT_FALSE(p->Restrictions.Hours[0][4]);
    p->Save();
    EXPECT_EQ(
        Get(QStringLiteral("folders"), QStringLiteral("1")), QStringLiteral(R"(["%1"])").arg(fPop));
}

TEST_F(DBItemSchedulingPresenterTest, BelowTheManagerNothingIsSent)
{
    const auto p = Loaded(QStringLiteral("1"), SignedIn(ulFolderManager));
    EXPECT_FALSE(p->CanEdit());
    // The checks and the grid can still be changed in memory at this level; holding the request
    // back is left to Save, even with the changed flag raised.
    p->Folders().SetChecked(fPop, false);
    p->Restrictions.ClickWeek();
    p->RestrictionsChanged = true;
    p->Save();
    EXPECT_EQ(
        Get(QStringLiteral("folders"), QStringLiteral("1")), QStringLiteral(R"(["%1"])").arg(fPop));
    EXPECT_EQ(Get(QStringLiteral("restrictions"), QStringLiteral("1")), QStringLiteral("{}"));
}

} // namespace
