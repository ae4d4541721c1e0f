// The play log on every engine: start and stop records, who may write them, and the four
// reports over whole days.

#include "AuthTestSupport.h"
#include "SQLRouteTest.h"
#include "support/QtPrinters.h"

#include "db/intf/PlayLogReportStreamIntf.h"
#include "db/reports/ReportCSVWriter.h"
#include "db/reports/ReportCells.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/StringsIntf.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Fills each engine's database with two stations and three items, and offers two ways to log
// plays: Play sends a start and its stop as single requests, while StartRecord, StopRecord and
// PostArray build requests of many records. Results are read back through the route with Report or
// straight from the table with Count.
class PlayLogRoutesTest : public SQLRouteTest {
protected:
    void SetUp() override
    {
        SQLRouteTest::SetUp();
        // Without a connection there is nothing to fill, and the item IDs stay 0.
        if (!fDB->Connection)
            return;
        // The tests name this station as "2", so it must be the second one in the table.
        ExecSQL(fDB->Connection, QStringLiteral("INSERT INTO stations (name) VALUES ('Two')"));
        // Two music items by X and one jingle by Y let the statistics tell plays from distinct
        // items.
        fSong = Post("File", "Song", "X", 200, pitMusic, "/storages/1/files/a.mp3");
        fOther = Post("File", "Other", "X", 100, pitMusic, "/storages/1/files/b.mp3");
        fJingle = Post("File", "Jingle", "Y", 10, pitJingle, "/storages/1/files/c.mp3");
    }
    // Playback IDs run p1, p2 and so on in the order of the calls, and tests name them directly.
    // The number is used up even when the start is refused; the exception then leaves before a
    // stop is sent.
    void Play(int iItem, const char* iTime, const char* iStation = "1")
    {
        const QString id = QStringLiteral("p%1").arg(++fPlays);
        Ref<IPersistentObject> start = CreatePersistentObject();
        start->SetString(QStringLiteral("Time"), QString::fromLatin1(iTime));
        start->SetString(QStringLiteral("Station"), QString::fromLatin1(iStation));
        start->SetString(QStringLiteral("Studio"), QStringLiteral("A"));
        start->SetString(QStringLiteral("Item"), QString::number(iItem));
        start->SetString(QStringLiteral("PlaybackID"), id);
        start->SetNumber(QStringLiteral("Listeners"), 7);
        Request(QStringLiteral("POST"), QStringLiteral("/playlistlog/start"), {}, start);
        Ref<IPersistentObject> stop = CreatePersistentObject();
        stop->SetString(QStringLiteral("Item"), QString::number(iItem));
        stop->SetString(QStringLiteral("PlaybackID"), id);
        stop->SetNumber(QStringLiteral("Duration"), 60);
        Request(QStringLiteral("POST"), QStringLiteral("/playlistlog/stop"), {}, stop);
    }
    // Unlike Play it sets neither a studio nor listeners. An empty iID is how tests log a start
    // without a playback ID.
    static Ref<IPersistentObject> StartRecord(
        int iItem, const QString& iID, const char* iTime, const char* iStation = "1")
    {
        Ref<IPersistentObject> start = CreatePersistentObject();
        start->SetString(QStringLiteral("Time"), QString::fromLatin1(iTime));
        start->SetString(QStringLiteral("Station"), QString::fromLatin1(iStation));
        start->SetString(QStringLiteral("Item"), QString::number(iItem));
        start->SetString(QStringLiteral("PlaybackID"), iID);
        return start;
    }
    // A stop carries no station: the play it ends is found by item and playback ID. The 3
    // listeners let a test see that the stop's own count was stored.
    static Ref<IPersistentObject> StopRecord(int iItem, const QString& iID, double iDuration)
    {
        Ref<IPersistentObject> stop = CreatePersistentObject();
        stop->SetString(QStringLiteral("Item"), QString::number(iItem));
        stop->SetString(QStringLiteral("PlaybackID"), iID);
        stop->SetNumber(QStringLiteral("Duration"), iDuration);
        stop->SetNumber(QStringLiteral("Listeners"), 3);
        return stop;
    }
    // All the records go out in one request, so a failure concerns the array as a whole. The path
    // is a parameter because one test also posts to a wrong one.
    void PostArray(const char* iPath, const std::vector<Ref<IPersistentObject>>& iRecords)
    {
        Ref<IPersistentArray> upload = CreatePersistentArray();
        for (const Ref<IPersistentObject>& record : iRecords)
            upload->Add(record);
        Request(QStringLiteral("POST"), QString::fromLatin1(iPath), {}, upload);
    }
    // The condition is put into the statement as it stands, so it must be SQL that SQLite,
    // PostgreSQL and MySQL all take.
    QString Count(const char* iWhere = "1=1")
    {
        return QueryText(fDB->Connection,
            QStringLiteral("SELECT COUNT(*) FROM playlistlog WHERE %1").arg(QLatin1String(iWhere)));
    }
    // Each row as the members named, joined by "/".
    QString Report(const QStringList& iParameters, const QStringList& iMembers)
    {
        Ref<IPersistentArray> rows
            = Request(QStringLiteral("GET"), QStringLiteral("/playlistlog"), iParameters)
                  ->AsArray();
        QStringList out;
        for (int i = 0; i < rows->GetCount(); ++i) {
            Ref<IPersistentObject> row = rows->GetItem(i)->AsObject();
            QStringList values;
            for (const QString& member : iMembers) {
                Ref<IPersistentStorage> v = row->GetValue(member);
                // A missing member shows as "?", which an empty text could not be told from
                // otherwise. Strings go in without quotes, other values as their JSON, so 60
                // seconds reads "60".
                values << (!v                      ? QStringLiteral("?")
                        : v->GetType() == ptString ? v->AsString()->GetValue()
                                                   : v->AsJSon());
            }
            out << values.join(u'/');
        }
        // There is one "|" fewer than there are rows: counting 4 of them means five rows. No rows
        // give an empty string.
        return out.join(u'|');
    }

    int fSong = 0;
    int fOther = 0;
    int fJingle = 0;
    int fPlays = 0;
};

TEST_P(PlayLogRoutesTest, ReportsOverWholeDays)
{
    // This play and the one at midnight on 2 August lie just outside 1 August, the one at 23:59:59
    // just inside. The jingle is logged before the earlier play of "Other", so the order of the
    // rows cannot come from the order of writing.
    Play(fSong, "2023-07-31T23:30:00");
    Play(fSong, "2023-08-01T10:00:00");
    Play(fJingle, "2023-08-01T23:59:59");
    Play(fOther, "2023-08-01T12:00:00");
    Play(fSong, "2023-08-02T00:00:00");
    Play(fSong, "2023-08-01T11:00:00", "2");

    // Six plays were logged but five are expected: the one on station 2 is not in the report of
    // station 1.
    EXPECT_EQ(Report({}, { "Time", "Title", "Duration", "ListenersStart" }),
        QStringLiteral("2023-07-31T23:30:00/Song/60/7|2023-08-01T10:00:00/Song/60/7|"
                       "2023-08-01T12:00:00/Other/60/7|2023-08-01T23:59:59/Jingle/60/7|"
                       "2023-08-02T00:00:00/Song/60/7"));
    const QStringList day
        = { QStringLiteral("firstday=2023-08-01"), QStringLiteral("lastday=2023-08-01") };
    // The last day counts to its end, so the jingle at 23:59:59 is in and the play at midnight
    // after it is out.
    EXPECT_EQ(Report(day, { "Title" }), QStringLiteral("Song|Other|Jingle"));
    // Not in yyyy-mm-dd form: no bound.
    EXPECT_EQ(Report({ QStringLiteral("firstday=01.08.2023") }, { "Title" }).count(u'|'), 4);
    EXPECT_EQ(
        Report({ QStringLiteral("firstday=2023-09-01"), QStringLiteral("lastday=2023-09-01") },
            { "Title" }),
        QString());
    // On that day X has one play of "Song" and one of "Other": 2 plays, 2 times 60 seconds, 2
    // items.
    EXPECT_EQ(Report(day + QStringList { QStringLiteral("type=ArtistStats") },
                  { "Artist", "Count", "Duration", "ItemCount" }),
        QStringLiteral("X/2/120/2|Y/1/60/1"));
    // Without days all of X's plays on station 1 count: three of "Song" and one of "Other", still
    // only 2 items.
    EXPECT_EQ(Report({ QStringLiteral("type=ArtistStats"), QStringLiteral("artist=X") },
                  { "Artist", "Count", "ItemCount" }),
        QStringLiteral("X/4/2"));
    // ItemDuration is the length of the item itself, 200 for "Song", and not the 60 seconds each
    // play lasted.
    EXPECT_EQ(Report({ QStringLiteral("type=ItemStats") }, { "Title", "Count", "ItemDuration" }),
        QStringLiteral("Song/3/200|Other/1/100|Jingle/1/10"));
    EXPECT_EQ(
        Report({ QStringLiteral("type=ItemTypeStats") }, { "ItemType", "Count", "ItemCount" }),
        QStringLiteral("Music/4/2|Jingle/1/1"));
    EXPECT_EQ(
        Report({ QStringLiteral("item=%1").arg(fJingle) }, { "Title" }), QStringLiteral("Jingle"));

    // A stop without its start changes nothing and does not fail.
    Ref<IPersistentObject> stop = CreatePersistentObject();
    stop->SetString(QStringLiteral("Item"), QString::number(fSong));
    stop->SetString(QStringLiteral("PlaybackID"), QStringLiteral("never"));
    Request(QStringLiteral("POST"), QStringLiteral("/playlistlog/stop"), {}, stop);
    EXPECT_EQ(Report({}, { "Title" }).count(u'|'), 4);
}

// A studio of station 1 writes and completes station 1's log only, whatever its records
// say.
TEST_P(PlayLogRoutesTest, AStudioWritesOnlyTheLogOfItsOwnStation)
{
    // This play gets the ID p1 and must be logged before the backend is replaced, since the studio
    // may not write to station 2.
    Play(fSong, "2023-08-01T10:00:00", "2");
    Ref<TDBPermissions> rights(NewObject<TDBPermissions>(fInstance->Instance()));
    rights->SetUserLevel(ulStudio);
    Ref<IStrings> stations = CreateStrings();
    stations->Add(QStringLiteral("1"));
    rights->SetStations(stations);
    AddUser(fDB->Connection, ScopeID(fDB->Connection, QStringLiteral("")), QStringLiteral("studio"),
        QStringLiteral("salt"), QStringLiteral("4F4ACB4186A001F273A42E2B9D0F7771"),
        rights->AsString());
    // From here on the requests run with the studio's rights. The checks by SQL use the connection
    // directly and so see the rows of both stations.
    fBackend = Ref<IDBBackend>(
        NewObject<TSQLDBBackend>(fInstance->Instance(), fDB->ServerType, fDB->Connection,
            TDBAuthData::NewCredentials(QStringLiteral("studio"), QStringLiteral("Secret")), 25));

    // The studio's own play, p2, is allowed and leaves the one row of station 1.
    Play(fJingle, "2023-08-01T11:00:00");
    // The start is refused, so Play throws before it sends a stop.
    EXPECT_ANY_THROW(Play(fJingle, "2023-08-01T12:00:00", "2"));
    Ref<IPersistentObject> stop = CreatePersistentObject();
    // The record names only item and playback ID, so that p1 belongs to station 2 can only be
    // learned from the logged play.
    stop->SetString(QStringLiteral("Item"), QString::number(fSong));
    stop->SetString(QStringLiteral("PlaybackID"), QStringLiteral("p1"));
    stop->SetNumber(QStringLiteral("Duration"), 1);
    EXPECT_ANY_THROW(
        Request(QStringLiteral("POST"), QStringLiteral("/playlistlog/stop"), {}, stop));
    EXPECT_EQ(QueryText(fDB->Connection,
                  QStringLiteral("SELECT COUNT(*) FROM playlistlog WHERE station=2")),
        QStringLiteral("1"));
    // A duration of 1 is used by no play that succeeds, so finding it would mean a refused stop
    // had been written.
    EXPECT_EQ(QueryText(fDB->Connection,
                  QStringLiteral("SELECT COUNT(*) FROM playlistlog WHERE duration=1")),
        QStringLiteral("0"));
    EXPECT_EQ(QueryText(fDB->Connection,
                  QStringLiteral("SELECT COUNT(*) FROM playlistlog WHERE station=1")),
        QStringLiteral("1"));
    // In an array, one record of another station refuses them all.
    EXPECT_ANY_THROW(PostArray("/playlistlog/start",
        { StartRecord(fOther, QStringLiteral("q1"), "2023-08-01T13:00:00"),
            StartRecord(fOther, QStringLiteral("q2"), "2023-08-01T13:00:00", "2") }));
    // The stop of p2 would be allowed alone. It comes first in the array, so the check below shows
    // that it is not kept when the second one is refused.
    EXPECT_ANY_THROW(PostArray("/playlistlog/stop",
        { StopRecord(fJingle, QStringLiteral("p2"), 1),
            StopRecord(fSong, QStringLiteral("p1"), 1) }));
    // Only p1 and p2 are there; the allowed start q1 went with its refused neighbour.
    EXPECT_EQ(Count(), QStringLiteral("2"));
    EXPECT_EQ(Count("duration=1"), QStringLiteral("0"));
}

// Records in an array are written in one request as they would be one request after
// another: a start whose item and playback ID are logged (before or earlier in the array)
// counts once, starts without a playback ID each count, the last of two stops of a play
// counts, and a stop of no play changes nothing. A bad record fails the whole request.
TEST_P(PlayLogRoutesTest, ArraysOfRecordsCountAsTheirRecordsOneByOne)
{
    // Logged in a request of its own, so that the array below can repeat a play from before it.
    PostArray(
        "/playlistlog/start", { StartRecord(fSong, QStringLiteral("a"), "2023-08-01T10:00:00") });
    std::vector<Ref<IPersistentObject>> starts;
    for (int i = 0; i < 230; ++i)
        starts.push_back(StartRecord(fOther, QStringLiteral("b%1").arg(i), "2023-08-01T11:00:00"));
    // Of these five, the first repeats the play logged before and the second one from this array,
    // so neither adds a row. The third shares the playback ID "a" but has another item, so it
    // counts, as do the two equal starts without an ID.
    starts.push_back(StartRecord(fSong, QStringLiteral("a"), "2023-08-01T12:00:00"));
    starts.push_back(StartRecord(fOther, QStringLiteral("b7"), "2023-08-01T12:00:00"));
    starts.push_back(StartRecord(fJingle, QStringLiteral("a"), "2023-08-01T12:00:00", "2"));
    starts.push_back(StartRecord(fJingle, QString(), "2023-08-01T13:00:00"));
    starts.push_back(StartRecord(fJingle, QString(), "2023-08-01T13:00:00"));
    PostArray("/playlistlog/start", starts);
    // 1 from the first request, 230 in the loop, 1 jingle on station 2 and 2 without a playback ID
    // make 234.
    EXPECT_EQ(Count(), QStringLiteral("234"));
    EXPECT_EQ(Count("item IN (SELECT idx FROM items WHERE title='Song')"), QStringLiteral("1"));
    EXPECT_EQ(Count("station=2"), QStringLiteral("1"));

    std::vector<Ref<IPersistentObject>> stops;
    for (int i = 0; i < 230; ++i)
        stops.push_back(StopRecord(fOther, QStringLiteral("b%1").arg(i), 30));
    // The second stop of b7 in the same array; its 45.25 must replace the 30.
    stops.push_back(StopRecord(fOther, QStringLiteral("b7"), 45.25));
    stops.push_back(StopRecord(fSong, QStringLiteral("never"), 99));
    // "Song" has a play with the ID "a" too. Only the jingle's may take the 12.5, so the item has
    // to match as well as the ID.
    stops.push_back(StopRecord(fJingle, QStringLiteral("a"), 12.5));
    PostArray("/playlistlog/stop", stops);
    // All of the 230 but b7.
    EXPECT_EQ(Count("duration=30 AND listeners_stop=3"), QStringLiteral("229"));
    EXPECT_EQ(Count("uniqueid='b7' AND duration=45.25"), QStringLiteral("1"));
    EXPECT_EQ(Count("station=2 AND duration=12.5"), QStringLiteral("1"));
    EXPECT_EQ(Count("duration=99"), QStringLiteral("0"));
    // Whole numbers only, which PostgreSQL takes with the rest in one batch.
    std::vector<Ref<IPersistentObject>> whole;
    // These ten plays already have a stop from the request before, and a later request replaces
    // it: 229 less 10 leaves 219 with a duration of 30.
    for (int i = 10; i < 20; ++i)
        whole.push_back(StopRecord(fOther, QStringLiteral("b%1").arg(i), 60));
    PostArray("/playlistlog/stop", whole);
    EXPECT_EQ(Count("duration=60"), QStringLiteral("10"));
    EXPECT_EQ(Count("duration=30"), QStringLiteral("219"));

    // The third record's item is no number: neither its neighbours nor it are written.
    Ref<IPersistentObject> bad = StartRecord(fSong, QStringLiteral("c3"), "2023-08-02T10:00:00");
    bad->SetString(QStringLiteral("Item"), QStringLiteral("x"));
    EXPECT_ANY_THROW(PostArray("/playlistlog/start",
        { StartRecord(fSong, QStringLiteral("c1"), "2023-08-02T10:00:00"),
            StartRecord(fSong, QStringLiteral("c2"), "2023-08-02T10:00:00"), bad }));
    // The same bad record serves as a stop, since its item fails here too. b1 and b2 must keep
    // their 30 seconds.
    EXPECT_ANY_THROW(PostArray("/playlistlog/stop",
        { StopRecord(fOther, QStringLiteral("b1"), 1), StopRecord(fOther, QStringLiteral("b2"), 1),
            bad }));
    EXPECT_EQ(Count(), QStringLiteral("234"));
    EXPECT_EQ(Count("duration=1"), QStringLiteral("0"));
    // An array of the right kind whose element is a string and not an object.
    Ref<IPersistentArray> notRecords = CreatePersistentArray();
    notRecords->AddString(QStringLiteral("1"));
    EXPECT_ANY_THROW(
        Request(QStringLiteral("POST"), QStringLiteral("/playlistlog/start"), {}, notRecords));
    // An empty array writes nothing.
    PostArray("/playlistlog/stop", {});
    // The plays never stopped are that of "Song" and the two jingles without a playback ID.
    EXPECT_EQ(Count("duration IS NULL"), QStringLiteral("3"));
    // The stop route is its path only.
    EXPECT_THROW(PostArray("/x/playlistlog/stop/y", { StopRecord(fSong, QStringLiteral("a"), 77) }),
        EDBBackendException404);
    // "Song" with the ID "a" is a logged play without a stop, so a looser match of the path would
    // have written the 77 to it.
    EXPECT_EQ(Count("duration=77"), QStringLiteral("0"));
}

// A log of more rows than the route reads at a time: every row once, in the order of the
// times, each with the members of the first rows.
TEST_P(PlayLogRoutesTest, ALongLogReportsEveryRowInTimeOrder)
{
    constexpr int kRows = 2345;
    std::vector<Ref<IPersistentObject>> starts;
    // The latest start is sent first, so rows returned in the order of writing would come out
    // reversed.
    for (int i = kRows - 1; i >= 0; --i) {
        // One start a minute, as 1440 minutes make a day: the last, i = 2344, falls on 2 August at
        // 15:04. No two times are equal, so the order has only one right answer.
        const QString time = DateTimeToISO8601(EncodeDateTime(2023, 8, 1) + i / 1440.0);
        starts.push_back(StartRecord(
            i % 2 ? fSong : fOther, QStringLiteral("r%1").arg(i), time.toLatin1().constData()));
    }
    PostArray("/playlistlog/start", starts);
    const QStringList rows
        = Report({}, { "Time", "Item", "Title", "ItemDuration", "PlaybackID" }).split(u'|');
    // Stops the test here if rows are missing, as the loop below indexes up to the last one.
    ASSERT_EQ(rows.size(), kRows);
    // Looks at both ends and around 1000 and 2000, where a row lost or repeated would shift those
    // after it. Row 1, for example, is "Song" with 200 seconds and the ID r1.
    for (const int i : { 0, 1, 999, 1000, 1001, 2000, kRows - 1 })
        EXPECT_EQ(rows[i],
            QStringLiteral("%1/%2/%3/%4/r%5")
                .arg(DateTimeToISO8601(EncodeDateTime(2023, 8, 1) + i / 1440.0))
                .arg(i % 2 ? fSong : fOther)
                .arg(i % 2 ? QStringLiteral("Song") : QStringLiteral("Other"))
                .arg(i % 2 ? 200 : 100)
                .arg(i));
}

// The log's CSV file read row by row from the backend is the file of the route's answer,
// byte for byte, in either output: awkward texts, plays never
// stopped, more rows than the backend reads at a time; and a period without plays.
TEST_P(PlayLogRoutesTest, TheLogStreamedToItsFileIsTheFileOfTheAnswer)
{
    // The title has quotes and a comma, which CSV must quote, and the artist begins with "=",
    // which the two outputs write differently.
    const int awkward
        = Post("File", "Say \"Hi\", all", "=cmd", 215.5, pitJingle, "/storages/1/files/d.mp3");
    const int dash = Post("File", "-x", "Dash", 1, pitMusic, "/storages/1/files/e.mp3");
    constexpr int kRows = 4100;
    std::vector<Ref<IPersistentObject>> starts;
    std::vector<Ref<IPersistentObject>> stops;
    const int items[] = { fSong, awkward, fJingle, dash };
    for (int i = 0; i < kRows; ++i) {
        // 700 plays a day put the last, i = 4099, on 6 August, well within the month asked for
        // below.
        const QString time = DateTimeToISO8601(EncodeDateTime(2023, 8, 1) + i / 700.0);
        const QString id = QStringLiteral("s%1").arg(i);
        starts.push_back(StartRecord(items[i % 4], id, time.toLatin1().constData()));
        if (i % 5 == 0)
            starts.back()->SetString(QStringLiteral("Studio"), QStringLiteral("B, \"C\""));
        // Every third play, from i = 0 on, gets no stop and so has no duration. The others last
        // from 30.25 to 36.25 seconds.
        if (i % 3 != 0)
            stops.push_back(StopRecord(items[i % 4], id, 30 + i % 7 + 0.25));
    }
    PostArray("/playlistlog/start", starts);
    PostArray("/playlistlog/stop", stops);

    const Ref<IPlayLogReportStream> stream = Supports<IPlayLogReportStream>(fBackend);
    // The stream is dereferenced below, so the test cannot go on without it.
    ASSERT_TRUE(stream);
    testsupport::TempDir dir;
    const std::vector<int> columns = TReportCells::VisibleColumns(rtLog);
    const auto file = [&](const QString& iName) {
        QFile f(dir.File(iName));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << iName.toStdString();
        return f.readAll();
    };
    struct TCase {
        QStringList Parameters;
        int Rows;
    };
    // The second period has no plays, and the two files must still be equal.
    for (const TCase& c :
        { TCase { { QStringLiteral("firstday=2023-08-01"), QStringLiteral("lastday=2023-08-31") },
              kRows },
            TCase { { QStringLiteral("firstday=2024-01-01"), QStringLiteral("lastday=2024-01-31") },
                0 } }) {
        SCOPED_TRACE(c.Parameters.join(u' ').toStdString());
        // The same request gives the answer and then drives the stream, so both cover the same
        // station and days.
        TDBRequest request
            = StationRequest(QStringLiteral("GET"), QStringLiteral("/playlistlog"), {});
        request.Parameters->AddStringArray(c.Parameters);
        const Ref<IPersistentArray> answer = fBackend->ProcessRequest(request, nullptr)->AsArray();
        ASSERT_EQ(answer->GetCount(), c.Rows);
        TReportCells cells;
        // Both periods have 31 days, August 2023 and January 2024.
        cells.SetPeriod(31);
        for (const bool safe : { false, true }) {
            // Save fetches each row by its index from the answer held in memory, while SaveLog
            // gets its rows from the stream and returns how many it wrote. Cells, columns and the
            // safe flag are the same for both, so a difference can only come from the rows or the
            // way they are written.
            TReportCSVWriter::Save(
                dir.File(QStringLiteral("answer.csv")), cells, columns, answer->GetCount(),
                [&](int i) { return answer->GetItem(i)->AsObject(); }, safe);
            EXPECT_EQ(TReportCSVWriter::SaveLog(dir.File(QStringLiteral("streamed.csv")), cells,
                          columns, *stream, request, safe),
                c.Rows);
            const QByteArray answered = file(QStringLiteral("answer.csv"));
            EXPECT_EQ(file(QStringLiteral("streamed.csv")), answered) << safe;
            // A file without plays cannot contain the texts looked for here.
            if (c.Rows > 0) {
                // Quotes inside a cell are doubled in both outputs. With the flag set "=cmd" gets
                // an apostrophe before it and is quoted; without it the text is written as it is.
                EXPECT_TRUE(answered.contains(
                    safe ? "\"Say \"\"Hi\"\", all\",\"'=cmd\"," : "\"Say \"\"Hi\"\", all\",=cmd,"));
                EXPECT_TRUE(answered.contains(",\"B, \"\"C\"\"\","));
            }
        }
    }
}

// Each test runs once for each engine, and the engine's name ends the test's name, as in
// "ReportsOverWholeDays/PG".
INSTANTIATE_TEST_SUITE_P(Engines, PlayLogRoutesTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
