// The template assignment table and its conditions, the folder tree, station lines,
// scheduler options and the recognition of playlist-change messages.

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/ConfigStringList.h"
#include "core/MessageDispatcherIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/StringsIntf.h"
#include "db/intf/DBSchedulerOptions.h"
#include "db/intf/PlaylistChangeMessage.h"
#include "playlist/intf/PlaylistVersionInfo.h"

#include "DBTestInstance.h"
#include "db/intf/FolderTreeNode.h"
#include "db/intf/StationGroups.h"
#include "db/intf/TemplateAssignment.h"

#include <gtest/gtest.h>

namespace {

// Feeds fixed dates, JSON records and SQL rows to the database helpers and compares what comes out
// with written-down results. Dates are doubles that count days, so a week is 7 and an hour 1/24,
// and the week cycles of the template assignment are counted from this Monday. The assignment
// tests go from the conditions of a date to the cell chosen from the table and then to loading and
// saving it. The others build their input on the spot, from JSON text or an SQLite database in
// memory, and share no state.
const double kReference = EncodeDateTime(2017, 1, 2); // a Monday

TEST(TemplateAssignmentTest, ConditionsOfADate)
{
    // The weekday conditions count which occurrence of its weekday in the month a date is, (day -
    // 1) / 7 + 1: day 4 gives 1, day 14 gives 2, day 23 gives 4 and day 31 gives 5. The cycle
    // conditions are numbered from 1, so a remainder of 0 is Week1ofN.
    struct {
        const char* Name;
        double Date;
        std::vector<TDBTemplateAssignmentCondition> Expected;
    } cases[] = {
        // The reference week itself: week 0 of every cycle. ISO week 1 of 2017; day 2.
        { "ReferenceWeek", EncodeDateTime(2017, 1, 4),
            { tacDefault, tacOddWeekNumber, tacWeekday1, tacWeek1of2, tacWeek1of3, tacWeek1of4,
                tacWeek1of5, tacWeek1of6 } },
        // 3 weeks on: 3 mod 2 = 1, mod 3 = 0, mod 4 = 3 ... ISO week 4; day 23.
        { "ThreeWeeksOn", EncodeDateTime(2017, 1, 23),
            { tacDefault, tacEvenWeekNumber, tacWeekday4, tacWeek2of2, tacWeek1of3, tacWeek4of4,
                tacWeek4of5, tacWeek4of6 } },
        // The week before the reference week is the last week of every cycle (floor
        // division), not a negative remainder. 2016-12-31 is ISO week 52, day 31.
        { "WeekBeforeReference", EncodeDateTime(2016, 12, 31),
            { tacDefault, tacEvenWeekNumber, tacWeekday5, tacWeek2of2, tacWeek3of3, tacWeek4of4,
                tacWeek5of5, tacWeek6of6 } },
        // Seven weeks before: -7 mod 3 = 2, mod 4 = 1, mod 5 = 3, mod 6 = 5; ISO week 46.
        { "SevenWeeksBefore", EncodeDateTime(2016, 11, 14),
            { tacDefault, tacEvenWeekNumber, tacWeekday2, tacWeek2of2, tacWeek3of3, tacWeek2of4,
                tacWeek4of5, tacWeek6of6 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDBTemplateAssignmentConditions expected;
        for (auto v : c.Expected)
            expected.Include(v);
        const auto got = GetTemplateAssignmentConditions(kReference, c.Date);
        // The names serve the failure message alone. The sets are compared as a whole, so a
        // condition too many fails just as one too few does.
        QStringList names;
        for (int i = 0; i < kAssignmentConditionCount; ++i)
            if (got.Contains(static_cast<TDBTemplateAssignmentCondition>(i)))
                names.append(TEnum<TDBTemplateAssignmentCondition>::ToKey(
                    static_cast<TDBTemplateAssignmentCondition>(i)));
        EXPECT_EQ(got, expected) << names.join(',').toStdString();
    }
}

TEST(TemplateAssignmentTest, Week2of3OnWednesdayAtTen)
{
    TAssignmentArray table;
    table.At(tacWeek2of3, 3, 10) = QStringLiteral("T1");
    // Weeks 1, 4, 7 ... after the reference week, and the same cycle before it.
    for (int week = -6; week <= 9; ++week)
        for (int day = 0; day < 7; ++day)
            for (int hour : { 9, 10, 11 }) {
                // The extra half hour puts the moment in the middle of the hour, away from its
                // borders, where the rounding of hour / 24.0 could tip it into the hour before.
                // Week 1, day 2, hour 10 is 9 days after the reference: Wednesday 11 January 2017,
                // 10:30.
                const double when = kReference + week * 7 + day + hour / 24.0 + 0.5 / 24;
                // In C++ the remainder of a negative number is negative, so 3 is added before the
                // second modulo: week -2 gives -2, then 1, and is a hit. The day counts from 0
                // here but from 1 in the table, so day 2 is the table's day 3.
                const bool expected = (((week % 3) + 3) % 3) == 1 && day == 2 && hour == 10;
                EXPECT_EQ(GetAssignedTemplate(table, false, kReference, when),
                    expected ? QStringLiteral("T1") : QString())
                    << "week " << week << " day " << day << " hour " << hour;
            }
}

TEST(TemplateAssignmentTest, ConditionPrecedence)
{
    TAssignmentArray table;
    // One cell position, day 1 and hour 9, is filled under one condition after another. The
    // earlier entries stay in place, so each expectation shows which of several matching
    // conditions wins.
    const double monday9 = EncodeDateTime(2017, 1, 2, 9); // week 0, first Monday, ISO week 1
    table.At(tacDefault, 1, 9) = QStringLiteral("default");
    // Special assignments are asked for here, but that cell is still empty: an empty cell does not
    // hide a filled one of lower rank.
    EXPECT_EQ(GetAssignedTemplate(table, true, kReference, monday9), "default");
    table.At(tacOddWeekNumber, 1, 9) = QStringLiteral("odd");
    EXPECT_EQ(GetAssignedTemplate(table, false, kReference, monday9), "odd");
    table.At(tacWeekday1, 1, 9) = QStringLiteral("first Monday");
    EXPECT_EQ(GetAssignedTemplate(table, false, kReference, monday9), "first Monday");
    table.At(tacWeek1of2, 1, 9) = QStringLiteral("of2");
    table.At(tacWeek1of6, 1, 9) = QStringLiteral("of6");
    // Both cycles match in week 0, and the longer one wins over the shorter, the weekday, the odd
    // week and the default.
    EXPECT_EQ(GetAssignedTemplate(table, false, kReference, monday9), "of6");
    table.At(tacSpecial, 1, 9) = QStringLiteral("special");
    // The special entry counts only when the second argument asks for it, and then it goes before
    // the rest.
    EXPECT_EQ(GetAssignedTemplate(table, false, kReference, monday9), "of6");
    EXPECT_EQ(GetAssignedTemplate(table, true, kReference, monday9), "special");
    // One hour later no cell is filled under any condition. The result is an empty text, not the
    // template of the hour before.
    EXPECT_EQ(GetAssignedTemplate(table, true, kReference, monday9 + 1 / 24.0), "");
}

TEST(TemplateAssignmentTest, LoadAndSave)
{
    // Days run from 1 to 7 and hours from 0 to 23, so the records with day 8 and hour 24 are
    // dropped without an error. The first and the last record name the same cell.
    Ref<IPersistentStorage> records = JSONToPersistentStorage(QStringLiteral(R"([
        {"Condition": "Week2of3", "Day": 3, "Hour": 10, "Template": "a"},
        {"Condition": "NoSuchCondition", "Day": 1, "Hour": 0, "Template": "b"},
        {"Day": 7, "Hour": 23, "Template": "c"},
        {"Condition": "Special", "Day": 8, "Hour": 1, "Template": "skipped"},
        {"Condition": "Special", "Day": 1, "Hour": 24, "Template": "skipped"},
        {"Condition": "Week2of3", "Day": 3, "Hour": 10, "Template": "later"}])"));
    TAssignmentArray table;
    // An entry from before the load shows that loading empties the table first instead of merging
    // into it.
    table.At(tacSpecial, 2, 2) = QStringLiteral("cleared");
    LoadTemplateAssignment(records->AsArray(), table);
    // Of two records for one cell the later one stays.
    EXPECT_EQ(table.At(tacWeek2of3, 3, 10), "later");
    // An unknown condition name falls back to the default condition, as does a record that names
    // none.
    EXPECT_EQ(table.At(tacDefault, 1, 0), "b");
    EXPECT_EQ(table.At(tacDefault, 7, 23), "c");
    EXPECT_EQ(table.At(tacSpecial, 2, 2), "");
    // Saving goes by condition, then day, then hour, and leaves empty cells out. The default
    // condition is written by name even where the record read had none.
    EXPECT_EQ(SaveTemplateAssignment(table)->AsJSon(),
        QStringLiteral(R"([{"Condition":"Default","Day":1,"Hour":0,"Template":"b"},)"
                       R"({"Condition":"Default","Day":7,"Hour":23,"Template":"c"},)"
                       R"({"Condition":"Week2of3","Day":3,"Hour":10,"Template":"later"}])"));
}

TEST(FolderTreeTest, NamesAndLines)
{
    // Folders 1 and 3 both stand at the top, one without a parent and one with the parent "root".
    // Folder 5 names a parent that does not exist, 6 and 7 are each other's parent and 8 is its
    // own, so no path leads to these four from the top.
    Ref<IPersistentStorage> folders = JSONToPersistentStorage(QStringLiteral(R"([
        {"ID": "1", "Name": "Music"},
        {"ID": "2", "Name": "Pop", "Parent": "1"},
        {"ID": "3", "Name": "Jingles", "Parent": "root"},
        {"ID": "4", "Name": "Dance", "Parent": "2"},
        {"ID": "5", "Name": "Lost", "Parent": "99"},
        {"ID": "6", "Name": "Loop A", "Parent": "7"},
        {"ID": "7", "Name": "Loop B", "Parent": "6"},
        {"ID": "8", "Name": "Self", "Parent": "8"},
        {"ID": "2", "Name": "Pop again", "Parent": "3"}])"));
    const auto tree = BuildFolderTree(folders->AsArray(), true);
    EXPECT_EQ(tree->FullNameOfID("4", " / "), "Music / Pop / Dance");
    EXPECT_EQ(tree->FullNameOfID("1", " / "), "Music");
    // A folder that cannot be reached from the top is not in the tree, and its name is given as a
    // question mark. Looking up 7 must also come to an end in spite of the loop.
    EXPECT_EQ(tree->NameOfID("5"), "?");
    EXPECT_EQ(tree->NameOfID("7"), "?");
    // The second argument of BuildFolderTree adds the entry for unsorted items, which is found
    // under the empty ID.
    EXPECT_EQ(tree->NameOfID(""), "Unsorted");
    EXPECT_EQ(BuildFolderTree(folders->AsArray(), false)->NameOfID(""), "");

    std::vector<std::pair<QString, int>> lines;
    // The lines run depth first: Dance follows its parent Pop, ahead of Jingles, the next folder
    // at the top.
    for (const TFolderLine& l : FolderTreeToLines(folders->AsArray(), false))
        lines.emplace_back(l.Text, l.Depth);
    // Each ID once: the second record of folder 2 is not attached again.
    EXPECT_EQ(lines,
        (std::vector<std::pair<QString, int>> {
            { "1=Music", 0 }, { "2=Pop", 1 }, { "4=Dance", 2 }, { "3=Jingles", 0 } }));
}

} // namespace

namespace {

TEST(StationGroupsTest, GroupsByTheLastBackslash)
{
    const TDBStationInfoArray stations { { "1", "Plain" }, { "2", "north\\FM" },
        { "3", "North\\Pop\\Web" }, { "4", "Alpha\\One" }, { "5", "north\\AM" } };
    const TDBStationGroupArray groups = BuildStationGroups(stations);
    std::vector<std::pair<QString, QStringList>> got;
    for (const auto& g : groups) {
        QStringList names;
        for (const auto& s : g.Stations)
            names.append(s.ID + ':' + s.Name);
        got.emplace_back(g.Name, names);
    }
    // The first group holds all stations with their full names; the others hold the names cut
    // after the last backslash. A station without a backslash is in the first group alone. The
    // groups are sorted without regard to case, or North\Pop would come before north, while the
    // stations keep the order of the input: FM stays ahead of AM.
    EXPECT_EQ(got,
        (std::vector<std::pair<QString, QStringList>> {
            { "All",
                { "1:Plain", "2:north\\FM", "3:North\\Pop\\Web", "4:Alpha\\One", "5:north\\AM" } },
            { "Alpha", { "4:One" } }, { "north", { "2:FM", "5:AM" } },
            { "North\\Pop", { "3:Web" } } }));
    // The index counts within the group: station 5 is at 1 here, though it is at 4 in the first
    // group. A station of another group gives -1.
    EXPECT_EQ(groups[2].IndexOfStation("5"), 1);
    EXPECT_EQ(groups[2].IndexOfStation("1"), -1);
}

TEST(StationGroupsTest, SchemaVersion)
{
    // A database in memory lives as long as its connection, so the statements below must all go
    // through this one.
    SQLConnectionPtr c
        = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=\":memory:\";"));
    c->PrepareStatement(QStringLiteral("CREATE TABLE config (name TEXT, value TEXT)"))
        ->ExecuteUpdatePrepared();
    try {
        // The table exists but has no row for the version. That raises, unlike a row whose value
        // is not a number, which is read as 0 further down.
        GetSchemaVersion(c);
        ADD_FAILURE() << "no exception";
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), "Unable to retrieve schema version");
    }
    auto insert
        = c->PrepareStatement(QStringLiteral("INSERT INTO config VALUES ('schemaversion', :v)"));
    insert->SetStringByName(QStringLiteral("v"), QStringLiteral("abc"));
    insert->ExecuteUpdatePrepared();
    EXPECT_EQ(GetSchemaVersion(c), 0);
    c->PrepareStatement(QStringLiteral("UPDATE config SET value = '25'"))->ExecuteUpdatePrepared();
    EXPECT_EQ(GetSchemaVersion(c), 25);
}

TEST(DBToolsTest, FolderAndStationLines)
{
    const Ref<IStrings> folders = FolderTreeToStrings(
        JSONToPersistentStorage(QStringLiteral(R"([{"ID":"1","Name":"Music","Parent":"root"},
            {"ID":"2","Name":"Pop","Parent":"1"},{"ID":"3","Name":"Talk"}])"))
            ->AsArray(),
        true);
    ASSERT_EQ(folders->GetCount(), 4);
    // In the list the unsorted entry comes last and has an ID of its own, while the tree finds it
    // under the empty ID.
    EXPECT_EQ(folders->ToStringArray().join(u'|'), "1=Music|2=Pop|3=Talk|unsorted=Unsorted");
    // The data of a line is its depth: 1 for Pop below Music, 0 for Talk at the top.
    EXPECT_EQ(folders->GetData(1), 1u);
    EXPECT_EQ(folders->GetData(2), 0u);
    EXPECT_EQ(StationInfoArrayToStrings({ { "1", "One" }, { "7", "North\\FM" } })
                  ->ToStringArray()
                  .join(u'|'),
        "1=One|7=North\\FM");
}

TEST(DBToolsTest, SchedulerOptionsAreReadAsOnOffWithTheDefaults)
{
    Ref<TConfigStringList> values = TConfigStringList::Create();
    const Ref<IConfigValues> config(values.get());
    // While nothing is stored the given default decides. Once a value is written it wins in both
    // directions: off against a default of on, then on against a default of off.
    EXPECT_TRUE(ReadSchedulerOptions(config, { dbsoDummy }).Contains(dbsoDummy));
    EXPECT_FALSE(ReadSchedulerOptions(config, {}).Contains(dbsoDummy));
    config->WriteOnOff(QStringLiteral("Dummy"), false);
    EXPECT_FALSE(ReadSchedulerOptions(config, { dbsoDummy }).Contains(dbsoDummy));
    config->WriteOnOff(QStringLiteral("Dummy"), true);
    EXPECT_TRUE(ReadSchedulerOptions(config, {}).Contains(dbsoDummy));
}

TEST(DBToolsTest, PlaylistChangeMessagesOfOneHourAndAnotherVersion)
{
    const Ref<IInstanceData> instance = NewDBTestInstance();
    Ref<IPlaylistVersionInfo> mine(NewObject<TPlaylistVersionInfo>(instance));
    mine->SetVersion(QStringLiteral("4"));
    const double slot = EncodeDateTime(2023, 8, 2, 14);
    // A change to version 5 of the playlist, where the version held here is 4. Most of the cases
    // below depart from it in a single point.
    const char* const base
        = R"({"Database":"db7","Slot":"2023-08-02T14:00:00","SubPlaylist":0,"VersionInfo":{"Version":"5"}})";
    struct TCase {
        const char* Name;
        const char* Type;
        const char* Kind;
        const char* Payload;
        bool AsText;
        bool WithVersion;
        bool Expected;
    };
    // NoVersionAsked leaves SubPlaylist out and is still recognised, so a message without it
    // counts as sub-playlist 0. OwnVersion differs from it only in the version passed along: a
    // message about the version already held is no change. NotJSON must give false and not raise.
    const TCase cases[] = {
        { "Payload", "NETWORKMSG", "DB_PLAYLIST_CHANGE", base, false, true, true },
        { "FromTheNetwork", "NETWORKMSG", "DB_PLAYLIST_CHANGE", base, true, true, true },
        { "OtherType", "CHANGE", "DB_PLAYLIST_CHANGE", base, false, true, false },
        { "OtherKind", "NETWORKMSG", "CHAT", base, false, true, false },
        { "OtherDatabase", "NETWORKMSG", "DB_PLAYLIST_CHANGE",
            R"({"Database":"db8","Slot":"2023-08-02T14:00:00","SubPlaylist":0})", false, false,
            false },
        { "OtherSlot", "NETWORKMSG", "DB_PLAYLIST_CHANGE",
            R"({"Database":"db7","Slot":"2023-08-02T15:00:00"})", false, false, false },
        { "OtherSubPlaylist", "NETWORKMSG", "DB_PLAYLIST_CHANGE",
            R"({"Database":"db7","Slot":"2023-08-02T14:00:00","SubPlaylist":2})", false, false,
            false },
        { "OwnVersion", "NETWORKMSG", "DB_PLAYLIST_CHANGE",
            R"({"Database":"db7","Slot":"2023-08-02T14:00:00","VersionInfo":{"Version":"4"}})",
            false, true, false },
        { "NoVersionAsked", "NETWORKMSG", "DB_PLAYLIST_CHANGE",
            R"({"Database":"db7","Slot":"2023-08-02T14:00:00","VersionInfo":{"Version":"4"}})",
            false, false, true },
        { "NotJSON", "NETWORKMSG", "DB_PLAYLIST_CHANGE", "{", true, false, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString payload = QString::fromUtf8(c.Payload);
        // The content comes in two forms: as JSON text in the third string, or already parsed as
        // the object attached to the message. Both must be recognised alike.
        const Ref<IBaseMessage> message = c.AsText
            ? NewMessage(0, QString::fromLatin1(c.Type),
                { QString::fromLatin1(c.Kind), QStringLiteral("studio2"), payload })
            : NewMessage(0, QString::fromLatin1(c.Type), { QString::fromLatin1(c.Kind), QString() },
                Ref<IInterface>(JSONToPersistentStorage(payload).get()));
        // A null version info switches the comparison of versions off, so that a message with any
        // version passes.
        EXPECT_EQ(IsPlaylistChangeMessage(message, QStringLiteral("db7"), 0,
                      c.WithVersion ? mine : Ref<IPlaylistVersionInfo>(), slot),
            c.Expected);
    }
}

} // namespace
