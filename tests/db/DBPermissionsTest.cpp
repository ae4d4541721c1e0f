// The user levels and permission sets of the music database: the checks with their 403
// texts, combining permissions, and the stored text form.

#include "app/SimpleAuthIntf.h"
#include "DBTestInstance.h"

#include "core/StringsIntf.h"
#include "db/DBPermissions.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class DBPermissionsTest : public testing::Test {
protected:
    // A new object starts as administrator without station or sub-playlist lists, so a test sets
    // just the limits it is about.
    Ref<TDBPermissions> New() { return Ref<TDBPermissions>(NewObject<TDBPermissions>(fInstance)); }
    // Builds the list form that the setters take. An empty list stands for "no restriction", not
    // for "nothing allowed".
    static Ref<IStrings> Lines(std::initializer_list<const char*> iLines)
    {
        Ref<IStrings> r = CreateStrings();
        for (const char* l : iLines)
            r->Add(QString::fromUtf8(l));
        return r;
    }
    // Copies the lines into a Qt list, so that EXPECT_EQ compares content and order and prints
    // both sides when they differ.
    static QStringList List(const Ref<IStrings>& iLines)
    {
        QStringList r;
        for (int i = 0; i < iLines->GetCount(); ++i)
            r.append(iLines->GetItem(i));
        return r;
    }
    // Union, Intersect and ClonePermissions hand back the general interface; this asks the result
    // for the database one, which has the levels, sets and lists.
    static Ref<IDBPermissions> DB(const Ref<ISimpleAuthPermissions>& iValue)
    {
        return Supports<IDBPermissions>(iValue);
    }
    // The 403 text of a check, or nothing when it passes.
    static std::optional<QString> Refusal(const std::function<void()>& iCheck)
    {
        // Just the backend exception counts as a refusal. Another type passes through and fails
        // the test, so it can't be mistaken for a denied permission.
        try {
            iCheck();
        } catch (const EDBBackendException& e) {
            EXPECT_EQ(e.Code(), 403);
            EXPECT_EQ(e.Content(), e.Message());
            return e.Message();
        }
        // An empty optional rather than an empty string keeps a passed check apart from a refusal
        // without a text.
        return std::nullopt;
    }

    // Shared by the objects of one test; googletest builds a new fixture, and with it a new
    // instance, for the next test.
    Ref<IInstanceData> fInstance = NewDBTestInstance();
};

TEST_F(DBPermissionsTest, RefusalTexts)
{
    // A DJ limited to stations 2 and 3 and to sub-playlist 1, with one general and two library
    // permissions. The cases below are chosen around these limits.
    Ref<TDBPermissions> dj = New();
    dj->SetUserLevel(ulDJ);
    dj->SetStations(Lines({ "2", "3" }));
    dj->SetSubPlaylists(Lines({ "1" }));
    dj->SetGeneralPermissions({ gpDownloadFiles });
    dj->SetLibraryPermissions({ lpAddItems, lpEditItems });
    const QString station = QStringLiteral("You have no write permission for this station.");
    const QString subPlaylist
        = QStringLiteral("You have no write permission for this sub-playlist.");
    struct {
        const char* Name;
        // The arguments of RequireUserLevel are station, level needed and sub-playlist. For ("5",
        // ulStudio) a DJ's level is enough, but 5 is not among 2 and 3, so the station text comes.
        // For ("5", ulManager) level and station would both refuse, and the level's text shows
        // which is checked first. Checks for ulReadOnly pass for foreign stations and
        // sub-playlists.
        std::function<void()> Check;
        std::optional<QString> Expected;
    } cases[] = {
        { "ReadOtherStation", [&] { dj->RequireUserLevel("5", ulReadOnly, ""); }, std::nullopt },
        { "WriteOtherStation", [&] { dj->RequireUserLevel("5", ulStudio, ""); }, station },
        { "WriteOwnStation", [&] { dj->RequireUserLevel("3", ulDJ, ""); }, std::nullopt },
        { "LevelCheckedFirst", [&] { dj->RequireUserLevel("5", ulManager, ""); },
            QStringLiteral("You must be Manager to perform this operation") },
        { "OtherSubPlaylist", [&] { dj->RequireUserLevel("2", ulDJ, "4"); }, subPlaylist },
        { "OwnSubPlaylist", [&] { dj->RequireUserLevel("2", ulDJ, "1"); }, std::nullopt },
        { "EmptySubPlaylistSkipsCheck", [&] { dj->RequireUserLevel("2", ulDJ, ""); },
            std::nullopt },
        { "ReadOtherSubPlaylist", [&] { dj->RequireUserLevel("2", ulReadOnly, "4"); },
            std::nullopt },
        { "GeneralGranted", [&] { dj->RequireGeneralPermission(gpDownloadFiles); }, std::nullopt },
        { "GeneralDenied", [&] { dj->RequireGeneralPermission(gpDeleteFiles); },
            QStringLiteral("Permission denied for this operation (Delete audio files)") },
        { "LibraryDenied", [&] { dj->RequireLibraryPermission(lpMoveFolders); },
            QStringLiteral("Permission denied for this operation (Move folders)") },
    };
    // The checks run here, not while the table is built; the lambdas hold dj by reference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Refusal(c.Check), c.Expected);
    }
}

TEST_F(DBPermissionsTest, NewObjectPassesEveryCheck)
{
    Ref<TDBPermissions> p = New();
    EXPECT_EQ(p->GetSummary(), "Administrator");
    // Without lists, neither an empty nor an unknown station or sub-playlist is refused, even at
    // the highest level asked for here.
    for (const char* station : { "", "1", "99" })
        for (const char* sub : { "", "3" })
            EXPECT_EQ(Refusal([&] { p->RequireUserLevel(station, ulAdmin, sub); }), std::nullopt);
    EXPECT_EQ(Refusal([&] { p->RequireGeneralPermission(gpDeleteFiles); }), std::nullopt);
    EXPECT_EQ(Refusal([&] { p->RequireLibraryPermission(lpMoveFolders); }), std::nullopt);
}

TEST_F(DBPermissionsTest, UnionOfGroups)
{
    // "open" stays as created, administrator without lists, to show what an unrestricted side does
    // to a union.
    Ref<TDBPermissions> a = New(), b = New(), open = New();
    a->SetUserLevel(ulStudio);
    a->SetGeneralPermissions({ gpDownloadFiles });
    a->SetLibraryPermissions({ lpAddItems });
    a->SetStations(Lines({ "1" }));
    b->SetUserLevel(ulDJ);
    b->SetGeneralPermissions({});
    b->SetLibraryPermissions({ lpEditItems });
    b->SetStations(Lines({ "2" }));
    b->SetSubPlaylists(Lines({ "4" }));

    // A union takes the higher level (Studio and DJ give DJ) and merges the sets and the station
    // lists. Here a has no sub-playlist list while b allows just "4".
    Ref<IDBPermissions> u = DB(a->Union(Ref<ISimpleAuthPermissions>(b.get())));
    EXPECT_EQ(u->GetUserLevel(), ulDJ);
    EXPECT_EQ(u->GetGeneralPermissions(), TDBGeneralPermissions({ gpDownloadFiles }));
    EXPECT_EQ(u->GetLibraryPermissions(), TDBLibraryPermissions({ lpAddItems, lpEditItems }));
    EXPECT_EQ(List(u->GetStations()), QStringList({ "1", "2" }));
    // One side without a sub-playlist restriction: none.
    EXPECT_EQ(u->GetSubPlaylists()->GetCount(), 0);

    // The station list {"1"} of a gives way to the absence of one in "open". Joining the lists as
    // plain sets would wrongly leave the user bound to station 1.
    Ref<IDBPermissions> withOpen = DB(a->Union(Ref<ISimpleAuthPermissions>(open.get())));
    EXPECT_EQ(withOpen->GetStations()->GetCount(), 0);
    EXPECT_EQ(withOpen->GetUserLevel(), ulAdmin);
}

TEST_F(DBPermissionsTest, IntersectNarrows)
{
    Ref<TDBPermissions> full = New(), narrow = New();
    narrow->SetUserLevel(ulVTDJ);
    narrow->SetGeneralPermissions({ gpDeleteFiles });
    narrow->SetLibraryPermissions({ lpMoveItems, lpAddFolders });
    narrow->SetStations(Lines({ "3", "1" }));
    narrow->SetSubPlaylists(Lines({ "2" }));

    // The untouched side restricts nothing, so the result equals the narrow side. An empty list
    // must act as "everything" here; a plain set intersection with it would come out empty.
    Ref<IDBPermissions> i = DB(full->Intersect(Ref<ISimpleAuthPermissions>(narrow.get())));
    EXPECT_EQ(i->GetUserLevel(), ulVTDJ);
    EXPECT_EQ(i->GetGeneralPermissions(), TDBGeneralPermissions({ gpDeleteFiles }));
    EXPECT_EQ(i->GetLibraryPermissions(), TDBLibraryPermissions({ lpMoveItems, lpAddFolders }));
    EXPECT_EQ(List(i->GetStations()), QStringList({ "3", "1" }));
    EXPECT_EQ(List(i->GetSubPlaylists()), QStringList({ "2" }));

    Ref<TDBPermissions> other = New();
    other->SetStations(Lines({ "1", "2", "3" }));
    // Both "1" and "3" are common to the two lists, and the result keeps the order of the left
    // one: "3", "1", not "1", "3".
    EXPECT_EQ(List(DB(narrow->Intersect(Ref<ISimpleAuthPermissions>(other.get())))->GetStations()),
        QStringList({ "3", "1" }));
}

TEST_F(DBPermissionsTest, DisjointIntersectAllowsNoStation)
{
    // Lists without common lines must not become "no restriction", i.e. every station.
    Ref<TDBPermissions> a = New(), b = New();
    a->SetStations(Lines({ "1" }));
    b->SetStations(Lines({ "2" }));
    Ref<IDBPermissions> i = DB(a->Intersect(Ref<ISimpleAuthPermissions>(b.get())));
    // Both sides are still administrators, so these refusals come from the stations and not from
    // the level. The empty station name is tried as well, as it must not slip through.
    for (const char* station : { "1", "2", "3", "" })
        EXPECT_NE(Refusal([&] { i->RequireUserLevel(station, ulStudio, ""); }), std::nullopt)
            << station;
    // Reading isn't tied to a station, so it passes even when no station is left.
    EXPECT_EQ(Refusal([&] { i->RequireUserLevel("1", ulReadOnly, ""); }), std::nullopt);
}

TEST_F(DBPermissionsTest, TextFormRoundTrips)
{
    // Three forms: untouched, limited in each respect, and with just the level changed.
    Ref<TDBPermissions> cases[] = { New(), New(), New() };
    cases[1]->SetUserLevel(ulFolderManager);
    cases[1]->SetGeneralPermissions({});
    cases[1]->SetLibraryPermissions({ lpAddFolders, lpEditFolders });
    cases[1]->SetStations(Lines({ "{A1B2}", "7" }));
    cases[1]->SetSubPlaylists(Lines({ "1", "2" }));
    cases[2]->SetUserLevel(ulReadOnly);
    for (const auto& p : cases) {
        const QString text = p->AsString();
        SCOPED_TRACE(text.toStdString());
        // The stored form must stay on a single line.
        EXPECT_FALSE(text.contains(QLatin1Char('\n')));
        Ref<TDBPermissions> back = New();
        // The target gets a level that none of the cases uses. Otherwise the first case would pass
        // even if FromString ignored the level, since a new object is an administrator already.
        back->SetUserLevel(ulStudio);
        back->FromString(text);
        EXPECT_EQ(back->GetUserLevel(), p->GetUserLevel());
        EXPECT_EQ(back->GetGeneralPermissions(), p->GetGeneralPermissions());
        EXPECT_EQ(back->GetLibraryPermissions(), p->GetLibraryPermissions());
        EXPECT_EQ(List(back->GetStations()), List(p->GetStations()));
        EXPECT_EQ(List(back->GetSubPlaylists()), List(p->GetSubPlaylists()));
        // Writing the object again must give the same text, so loading and saving doesn't alter
        // what is stored.
        EXPECT_EQ(back->AsString(), text);
    }
    // Lists are read back split at commas, blanks dropped.
    Ref<TDBPermissions> spaced = New();
    // " 2 , 3," splits into " 2 ", " 3" and an empty part; the first two are trimmed to "2" and
    // "3", the last is dropped.
    spaced->FromString(
        QStringLiteral(R"({"Type":"DBPermissions","UserLevel":"DJ","GeneralPermissions":"All",)"
                       R"("LibraryPermissions":"All","Stations":" 2 , 3,"})"));
    EXPECT_EQ(List(spaced->GetStations()), QStringList({ "2", "3" }));
    EXPECT_EQ(spaced->GetUserLevel(), ulDJ);
}

TEST_F(DBPermissionsTest, TextWithoutGrantsIsReadOnly)
{
    // An empty stored text, or one that names no level or sets, grants nothing.
    for (const char* text : { "", "  ", R"({"Type":"DBPermissions"})", "{}" }) {
        SCOPED_TRACE(text);
        Ref<TDBPermissions> p = New();
        // Set beforehand to show that FromString replaces the old state: the text names no
        // stations, so the list must be empty afterwards.
        p->SetStations(Lines({ "1" }));
        p->FromString(QString::fromUtf8(text));
        EXPECT_EQ(p->GetUserLevel(), ulReadOnly);
        EXPECT_TRUE(p->GetGeneralPermissions().IsEmpty());
        EXPECT_TRUE(p->GetLibraryPermissions().IsEmpty());
        EXPECT_EQ(p->GetStations()->GetCount(), 0);
        // The empty station list no longer restricts anything, so it is the read-only level that
        // refuses here.
        EXPECT_NE(Refusal([&] { p->RequireUserLevel("", ulStudio, ""); }), std::nullopt);
    }
    Ref<TDBPermissions> p = New();
    // Text that isn't JSON and JSON that isn't an object both raise an exception, unlike the blank
    // texts above, which are accepted.
    EXPECT_THROW(p->FromString(QStringLiteral("not json")), Exception);
    EXPECT_THROW(p->FromString(QStringLiteral("[1]")), Exception);
    // The failed calls have left the object as it was, still with the level it was created with.
    EXPECT_EQ(p->GetUserLevel(), ulAdmin);
}

TEST_F(DBPermissionsTest, GettersReturnCopies)
{
    Ref<TDBPermissions> p = New();
    Ref<IStrings> given = Lines({ "1" });
    p->SetStations(given);
    // Changes the caller's list after it was handed over; the stored list must not follow.
    given->Add(QStringLiteral("2"));
    // Adds to the list that the getter returned, which must not reach the stored one either.
    p->GetStations()->Add(QStringLiteral("3"));
    EXPECT_EQ(List(p->GetStations()), QStringList({ "1" }));
    Ref<IDBPermissions> clone = DB(p->ClonePermissions());
    // Lifts the restriction on the original after cloning; the clone must keep its own station
    // list.
    p->SetStations(Lines({}));
    EXPECT_EQ(List(clone->GetStations()), QStringList({ "1" }));
}

} // namespace
