// The copy of a music database from each engine to each (SQLite, PostgreSQL, MariaDB): the
// rows of every table with their keys, values of every kind, identical rows kept in the
// play log and dropped where the table has keys, the date limits evaluated on the source,
// new keys above the copied ones, the progress, and a cancel or a refused source that
// leave the target as it was.

#include "DBTestInstance.h"
#include "SQLMusicDatabases.h"

#include "core/Exception.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"
#include "db/DatabaseCopy.h"
#include "platform/sql/SQLValues.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <functional>
#include <iterator>
#include <tuple>

namespace databasecopytest {

// Fills a music database, copies it with CloneSQLDatabase and compares source and target by SQL,
// once for each pair of engines. SetUp creates and fills the source but leaves the target empty; a
// test then runs the copy and connects to the target afterwards. TCopyProgress records what the
// copy reports and can break it off by raising from inside a progress call. The source connection
// fFrom serves both the copy and the checks, so a test changes the source through it before
// copying. Two derived fixtures use the same setup for pairs of one engine, where the structure
// can be compared as well.
TSQLDateTime At(int iYear, int iMonth, int iDay, int iHour = 0, int iMinute = 0, int iSecond = 0)
{
    return QDateTimeToSQLDateTime(
        QDateTime(QDate(iYear, iMonth, iDay), QTime(iHour, iMinute, iSecond)));
}

// The tables whose rows the tests count.
const char* const kTables[]
    = { "config", "stations", "storages", "folders", "items", "item_folders", "item_attributes",
          "item_cuedata", "item_icons", "playlist", "playlist_info", "playlist_attributes",
          "templates", "playlistlog", "auth_scopes", "auth_users", "auth_user_scopes" };

// Writes down the phase: its maximum, the positions, the tables and the result; raises
// (as a cancel in the progress window does) at the position numbered CancelAt.
class TCopyProgress : public TRefCountedImpl<IProgressIndicator> {
public:
    // Stays -1 until the copy starts its phase, so a copy that never reports a maximum can be told
    // from one that reports 0.
    std::int64_t Maximum = -1;
    std::vector<std::int64_t> Positions;
    QStringList Tables;
    QString Result;
    // Compared with the number of positions told so far, so 5 raises at the fifth call, whatever
    // value that call carries. The -1 never matches.
    int CancelAt = -1;
    // Raises at the first position told while this table is copied, instead.
    QString CancelIn;

    // The copy is expected to report through StartSimpleProgress. This way of starting and the
    // next raise, so that a copy which uses them fails the test.
    Ref<IProgressIndicatorAccess> StartProgressWithCount(std::int32_t, TProgressRateMode) override
    {
        throw Exception(QStringLiteral("not used"));
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>&) override
    {
        throw Exception(QStringLiteral("not used"));
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t iMaximum, TProgressRateMode) override
    {
        Maximum = iMaximum;
        return Ref<ISimpleProgressIndicatorAccess>(new TPhase(*this));
    }

private:
    // Refers back to the log by a plain reference, which does not keep it alive: the TCopyProgress
    // must outlive its phase. The tests see to that by holding it in a Ref of their own.
    class TPhase
        : public TRefCountedImpl<ISimpleProgressIndicatorAccess, IBaseProgressIndicatorAccess> {
    public:
        explicit TPhase(TCopyProgress& iLog)
            : fLog(iLog)
        {
        }
        void SetPosition(std::int64_t iValue) override
        {
            // The position is written down before the check, so the one that raises is counted
            // too: with CancelAt = 5 the list ends with five entries.
            fLog.Positions.push_back(iValue);
            if (int(fLog.Positions.size()) == fLog.CancelAt
                || (!fLog.CancelIn.isEmpty() && !fLog.Tables.isEmpty()
                    && fLog.Tables.back() == fLog.CancelIn))
                throw Exception(QStringLiteral("Operation aborted"));
        }
        void StepIt() override
        {
            // Goes through SetPosition, so that a single step is recorded and can cancel just as a
            // told position does.
            SetPosition(fLog.Positions.empty() ? 1 : fLog.Positions.back() + 1);
        }
        TAbortRetryIgnore QueryAbortRetryIgnore(const QString&) override { return ariAbort; }
        void SetResult(const QString& iText) override { fLog.Result = iText; }
        void SetError(const QString&) override { }
        // The copy names each table as it gets to it. The last entry is therefore the table in
        // progress, and CancelIn is compared with that one.
        void SetCurrentItem(const QString& iText) override { fLog.Tables.append(iText); }

    private:
        TCopyProgress& fLog;
    };
};

using TPair = std::tuple<const char*, const char*>;

// The parameter is the pair of engine names, the source's first and the target's second.
class DatabaseCopyTest : public testing::TestWithParam<TPair> {
protected:
    void SetUp() override
    {
        fSource = std::make_unique<TSQLMusicDatabase>(
            QLatin1String(std::get<0>(GetParam())), fFolder.Path(), QStringLiteral("source.qvdb"));
        fTarget = std::make_unique<TSQLMusicDatabase>(
            QLatin1String(std::get<1>(GetParam())), fFolder.Path(), QStringLiteral("copy.qvdb"));
        // GTEST_SKIP returns from SetUp, so with an engine that is not available neither the setup
        // nor the test body runs.
        for (const auto* db : { fSource.get(), fTarget.get() })
            if (!db->SkipReason.isEmpty())
                GTEST_SKIP() << db->SkipReason.toStdString();
        // The target gets no such call: its tables have to come from the copy, and the tests of a
        // cancel rely on finding none there.
        fSource->Setup(kAdminPassword);
        fFrom = fSource->Connect();
        Fill();
    }

    // Binds the values by position, counted from 1, and picks the binding by the kind of each
    // value.
    void Insert(const QString& iSQL, const QVariantList& iValues)
    {
        const SQLStatementPtr s = fFrom->PrepareStatement(iSQL);
        for (int i = 0; i < iValues.size(); ++i) {
            const QVariant& v = iValues[i];
            // A date arrives as a double that counts days, and the size tells it from a plain
            // number: the dates used here lie above 40000, a duration such as 300.5 far below. A
            // plain double above that limit would be stored as a timestamp, so test values must
            // stay under it. Integers have another type and are not affected.
            if (v.typeId() == QMetaType::Double && v.toDouble() > 40000)
                s->SetTimestamp(i + 1, v.toDouble());
            else if (!v.isValid())
                s->SetNull(i + 1, ftWideString);
            else
                s->SetValue(i + 1, v);
        }
        s->ExecuteUpdatePrepared();
    }
    // Items with keys that have gaps, a folder tree, an hour on each side of 1 March
    // (and one later), identical rows where the table has no key.
    void Fill()
    {
        // Quotes, a semicolon, a comment sign, accented letters and a space at the end: a value
        // that survives only if it is carried as data and never becomes part of a statement's
        // text.
        const QString title = QStringLiteral("Café \"Ünïcode\" ' ; -- ");
        // The second item has no artist, which gives the comparison a NULL in a text column.
        for (const auto& [idx, name] : { std::pair { 3, title }, { 7, QStringLiteral("Seven") },
                 { 100, QStringLiteral("Hundred") } })
            Insert(QStringLiteral("INSERT INTO items (idx, title, artist, type, duration, storage, "
                                  "filename, created) VALUES (:i, :t, :a, 'Music', :d, 1, :f, :c)"),
                { idx, name, idx == 7 ? QVariant() : QVariant(QStringLiteral("Artist")),
                    200.5 + idx, QStringLiteral("/storages/1/files/%1.mp3").arg(idx),
                    At(2026, 2, 27, 10, 11, idx % 60) });
        // Enough items of every column for inserts of many rows, and one of fewer.
        QStringList many;
        // Makes 1111 items with the keys 1000 to 2110, so the table holds 1114 rows with the three
        // above. The row counts worked out in later tests depend on this range.
        for (int i = 1000; i < 2111; ++i)
            many << QStringLiteral("(%1, 'Many %1', 'A', 'Music', 1.5, 2.5, 'c', 'e', 'red', 1, "
                                   "'f', -1.5, -2.5, -23.5, 'o', 'File', '<x/>', NULL, NULL)")
                        .arg(i);
        Insert(QStringLiteral("INSERT INTO items (idx, title, artist, type, duration, "
                              "totalduration, comment, endtype, color, storage, "
                              "filename, level_peak, level_truepeak, level_loudness, options, "
                              "xmltype, xmldata, created, updated) VALUES ")
                + many.join(QStringLiteral(", ")),
            {});
        Insert(QStringLiteral("INSERT INTO folders (idx, name) VALUES (5, 'Music')"), {});
        // Folder 9 refers to folder 5, so the row of the parent has to be there first.
        Insert(QStringLiteral("INSERT INTO folders (idx, parent, name) VALUES (9, 5, 'Pop')"), {});
        Insert(QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (3, 5), (7, 9)"), {});
        Insert(QStringLiteral(
                   "INSERT INTO item_attributes (item, name, value) VALUES (3, 'Album', 'X')"),
            {});
        // Two identical rows in the source. The target keeps one of them, which is why the tests
        // expect a count of 1 for this table.
        for (int i = 0; i < 2; ++i)
            Insert(QStringLiteral(
                       "INSERT INTO item_cuedata (item, class, xmldata) VALUES (3, 'Cue', '<x/>')"),
                {});
        Insert(QStringLiteral("INSERT INTO item_icons (item, filename, data) VALUES (3, 'a.png', "
                              "'iVBOR')"),
            {});
        Insert(QStringLiteral("INSERT INTO templates (idx, name) VALUES (4, 'Hour')"), {});
        const TSQLDateTime hours[] = { At(2026, 2, 28, 23), At(2026, 3, 1, 0), At(2026, 3, 2, 10) };
        // Each hour has an item of its own, so the items found in a copy tell which hours came
        // across.
        const int items[] = { 3, 7, 100 };
        for (int h = 0; h < 3; ++h) {
            // The fixed time is set for the middle hour and NULL for the other two, so both forms
            // have to come through.
            Insert(QStringLiteral("INSERT INTO playlist (station, subplaylist, slot, pos, item, "
                                  "fixtime) VALUES (1, 0, :s, 0, :i, :f)"),
                { hours[h], items[h], h == 1 ? QVariant(QStringLiteral("10:30:00")) : QVariant() });
            Insert(QStringLiteral("INSERT INTO playlist_info (station, subplaylist, slot, version) "
                                  "VALUES (1, 0, :s, 1)"),
                { hours[h] });
            Insert(QStringLiteral("INSERT INTO playlist_attributes (station, slot, name, value) "
                                  "VALUES (1, :s, 'Show', 'Morning')"),
                { hours[h] });
        }
        // The first two plays are the same in every column. Unlike the cue data they must both
        // arrive, so the copied log has three rows.
        for (const TSQLDateTime start :
            { At(2026, 2, 27, 8), At(2026, 2, 27, 8), At(2026, 3, 1, 9) })
            Insert(QStringLiteral("INSERT INTO playlistlog (starttime, station, item, duration) "
                                  "VALUES (:s, 1, 3, 180)"),
                { start });
    }

    // A table name cannot be bound as a parameter and is joined to the statement; the callers pass
    // plain table names. A result without a row gives -1, which no count can equal.
    static qint64 Count(const SQLConnectionPtr& iConnection, const QString& iTable)
    {
        const SQLResultSetPtr r
            = iConnection->PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM ") + iTable)
                  ->ExecuteQueryPrepared();
        return r->First() ? r->GetValue(1).toLongLong() : -1;
    }
    // Gives a whole result as one text, with a bar between cells, a line break between rows and
    // the word null for NULL. A value that holds one of these signs could be mistaken for another
    // result, so the test of special texts compares lists of cells instead.
    static QString Text(const SQLConnectionPtr& iConnection, const QString& iSQL)
    {
        const SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        QStringList rows;
        for (bool more = r->First(); more; more = r->Next()) {
            QStringList cells;
            for (int c = 1; c <= r->GetColumnCount(); ++c)
                cells << (r->IsNull(c) ? QStringLiteral("null") : r->GetString(c));
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
    // The tables of the target database.
    int TargetTables()
    {
        // Every engine keeps its list of tables elsewhere. On SQLite the engine's own tables,
        // whose names start with sqlite, are left out of the count.
        const QString sql = fTarget->ServerType == stSQLite
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT "
                             "LIKE 'sqlite%'")
            : fTarget->ServerType == stPG
            ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                             "table_schema = 'public'")
            : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                             "table_schema = DATABASE()");
        return Text(fTarget->Connect(), sql).toInt();
    }
    // Passes on the data for reaching the target and opens no connection, so the copy begins with
    // a target that nothing here holds open.
    TDatabaseCopyTarget Target() const
    {
        TDatabaseCopyTarget t;
        t.ServerType = fTarget->ServerType;
        t.Database = fTarget->Database;
        t.Host = fTarget->Host;
        t.Port = fTarget->Port;
        t.User = fTarget->User;
        t.Password = fTarget->Password;
        return t;
    }
    // The files of the test's folder that belong to the target.
    QStringList Files() const
    {
        // The pattern takes in companions of the target such as copy.qvdb-wal and hidden files,
        // but not source.qvdb. A leftover of a copy shows up as an extra name.
        return QDir(fFolder.Path())
            .entryList({ QStringLiteral("*copy*") }, QDir::Files | QDir::Hidden);
    }

    // Members are destroyed in reverse order: the connection goes first, then the two databases,
    // and the folder with their files last. Moving this line down would change that.
    testsupport::TempDir fFolder;
    std::unique_ptr<TSQLMusicDatabase> fSource;
    std::unique_ptr<TSQLMusicDatabase> fTarget;
    SQLConnectionPtr fFrom;
};

TEST_P(DatabaseCopyTest, EveryTableWithItsKeysAndValues)
{
    Ref<TCopyProgress> progress(new TCopyProgress);
    const std::int64_t written
        = CloneSQLDatabase(fFrom, Target(), {}, Ref<IProgressIndicator>(progress.get()));
    if (fTarget->ServerType == stSQLite) {
        // Checked before the first connection to the copy: the file is in WAL mode, and opening it
        // can create companion files that would be counted here.
        EXPECT_EQ(Files(), QStringList({ QStringLiteral("copy.qvdb") }))
            << "nothing of the build is left";
    }
    const SQLConnectionPtr to = fTarget->Connect();
    std::int64_t counted = 0;
    for (const char* table : kTables) {
        SCOPED_TRACE(table);
        const QString name = QLatin1String(table);
        // The two identical cue rows become one; for the other tables the copy must have as many
        // rows as the source.
        const qint64 expected = name == QLatin1String("item_cuedata") ? 1 : Count(fFrom, name);
        EXPECT_EQ(Count(to, name), expected);
    }
    // Adds up the tables the copy itself reported and not kTables, so that the sum covers what the
    // returned number covers.
    for (const QString& table : progress->Tables)
        counted += Count(to, table);
    EXPECT_EQ(written, counted) << "the rows written, identical ones dropped";
    EXPECT_EQ(Count(to, QStringLiteral("playlistlog")), 3) << "the play log keeps them all";
    EXPECT_EQ(progress->Result, QStringLiteral("Dump successful, %1 rows exported").arg(written));
    EXPECT_EQ(progress->Tables.first(), QStringLiteral("config"));
    EXPECT_TRUE(progress->Tables.contains(QStringLiteral("item_icons")));
    // An assertion that ends the test, as calling back() on an empty list further down would be
    // undefined.
    ASSERT_FALSE(progress->Positions.empty());
    EXPECT_TRUE(std::is_sorted(progress->Positions.begin(), progress->Positions.end()));
    // The maximum counts the source's rows, both identical cue rows among them, while one of the
    // two is not written. The last position therefore stays one short of the maximum.
    EXPECT_EQ(progress->Maximum, written + 1) << "the rows counted first, the duplicate with them";
    EXPECT_EQ(progress->Positions.back(), written);

    // The same values, keys included, whatever form each engine keeps them in.
    for (const char* query :
        { "SELECT idx, title, artist, duration, filename FROM items WHERE idx < 1000 ORDER BY idx",
            "SELECT COUNT(*), SUM(idx), MIN(title), MAX(level_loudness) FROM items",
            "SELECT idx, parent, name FROM folders ORDER BY idx",
            "SELECT item, pos FROM playlist ORDER BY item",
            "SELECT value FROM config WHERE name = 'dbid'" }) {
        SCOPED_TRACE(query);
        EXPECT_EQ(Text(to, QLatin1String(query)), Text(fFrom, QLatin1String(query)));
    }
    // Turns a timestamp into whole seconds, 86400 to the day, so that the last digits of a
    // fraction, which may differ between engines, do not count.
    const auto times = [](const SQLConnectionPtr& iConnection, const QString& iSQL) {
        std::vector<double> values;
        const SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            values.push_back(std::round(r->GetTimestamp(1) * 86400.0));
        return values;
    };
    // The same for a time of day, with -1 for NULL: no time of day is negative, so NULL cannot
    // pass for midnight.
    const auto timesOfDay = [](const SQLConnectionPtr& iConnection, const QString& iSQL) {
        std::vector<double> values;
        const SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            values.push_back(r->IsNull(1) ? -1 : std::round(r->GetTime(1) * 86400.0));
        return values;
    };
    for (const char* query :
        { "SELECT created FROM items ORDER BY idx", "SELECT slot FROM playlist_info ORDER BY slot",
            "SELECT starttime FROM playlistlog ORDER BY starttime" }) {
        SCOPED_TRACE(query);
        EXPECT_EQ(times(to, QLatin1String(query)), times(fFrom, QLatin1String(query)));
    }
    const QString fixTimes = QStringLiteral("SELECT fixtime FROM playlist ORDER BY item");
    EXPECT_EQ(timesOfDay(to, fixTimes), timesOfDay(fFrom, fixTimes));
    // Sorted by item, the entry at index 1 belongs to item 7, the one with a fixed time: 10:30 is
    // 37800 seconds. The fixed number makes sure that source and target are not merely wrong in
    // the same way.
    EXPECT_EQ(timesOfDay(to, fixTimes)[1], 10 * 3600 + 30 * 60);

    // A new row gets a key above every copied one (PostgreSQL's sequences were set).
    const struct {
        const char* Table;
        const char* Key;
        const char* Insert;
    } inserts[] = { { "items", "idx", "INSERT INTO items (title) VALUES ('new')" },
        { "folders", "idx", "INSERT INTO folders (name) VALUES ('new')" },
        { "templates", "idx", "INSERT INTO templates (name) VALUES ('new')" },
        { "stations", "idx", "INSERT INTO stations (name) VALUES ('new')" },
        { "storages", "idx", "INSERT INTO storages (name) VALUES ('new')" },
        { "auth_scopes", "id", "INSERT INTO auth_scopes (name) VALUES ('new')" } };
    for (const auto& i : inserts) {
        SCOPED_TRACE(i.Table);
        // The highest key is read from the source and the new row goes into the target. For
        // folders it is 9: a counter that still stood at its start would hand out 1 and fail.
        const qint64 copiedMax = Text(fFrom,
            QStringLiteral("SELECT MAX(%1) FROM %2")
                .arg(QLatin1String(i.Key), QLatin1String(i.Table)))
                                     .toLongLong();
        EXPECT_GT(to->PrepareInsertStatement(QLatin1String(i.Key), QLatin1String(i.Insert))
                      ->ExecuteInsert(),
            copiedMax);
    }
}

TEST_P(DatabaseCopyTest, LimitsFromTheDayOnLeaveOutWhatIsOff)
{
    TDatabaseCopyOptions options;
    options.IncludeIcons = false;
    options.IncludeHistory = false;
    // 1 March, 12:34: the day counts, so the hour from midnight on is copied.
    options.PlaylistLimit = At(2026, 3, 1, 12, 34);
    // Replaces the ID in the copy's config table alone; the check of the source below shows that
    // it keeps its own.
    options.ChangeDatabaseID = QStringLiteral("{copy-of-the-library}");
    // The progress may be null, and the copy then runs without reporting.
    const std::int64_t written = CloneSQLDatabase(fFrom, Target(), options, {});
    const SQLConnectionPtr to = fTarget->Connect();
    for (const char* table : { "playlist", "playlist_info", "playlist_attributes" }) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(to, QLatin1String(table)), 2);
    }
    // Item 3 belongs to 28 February, 23:00, and stays behind. Item 7 belongs to midnight of 1
    // March, before the 12:34 of the limit, and comes along because the limit is taken back to the
    // start of its day.
    EXPECT_EQ(Text(to, QStringLiteral("SELECT item FROM playlist ORDER BY item")),
        QStringLiteral("7\n100"));
    EXPECT_EQ(Count(to, QStringLiteral("playlistlog")), 0);
    EXPECT_EQ(Count(to, QStringLiteral("item_icons")), 0);
    EXPECT_EQ(Text(to, QStringLiteral("SELECT value FROM config WHERE name = 'dbid'")),
        QStringLiteral("{copy-of-the-library}"));
    EXPECT_NE(Text(fFrom, QStringLiteral("SELECT value FROM config WHERE name = 'dbid'")),
        QStringLiteral("{copy-of-the-library}"))
        << "the source is only read";
    EXPECT_GT(written, 0);
}

TEST_P(DatabaseCopyTest, ACancelOrARefusedSourceLeavesTheTargetAsItWas)
{
    // On SQLite an earlier file of the name, which a completed copy would replace.
    QByteArray before;
    if (fTarget->ServerType == stSQLite) {
        QFile file(fTarget->Database);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is no database at all, so a copy that worked on this file in place would
        // change or reject it. It has to be left alone until a copy is complete.
        file.write("the file that was there");
        file.close();
        before = "the file that was there";
    }
    // Run after either failure. On SQLite the old file must hold the same bytes and have no
    // companion; on the servers the database must still be without tables.
    const auto unchanged = [&] {
        if (fTarget->ServerType == stSQLite) {
            QFile file(fTarget->Database);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), before);
            EXPECT_EQ(Files(), QStringList({ QStringLiteral("copy.qvdb") }));
        } else {
            EXPECT_EQ(TargetTables(), 0);
        }
    };

    Ref<TCopyProgress> progress(new TCopyProgress);
    progress->CancelAt = 5;
    EXPECT_THROW(
        CloneSQLDatabase(fFrom, Target(), {}, Ref<IProgressIndicator>(progress.get())), Exception);
    // Exactly five positions show that the exception came from CancelAt and not from a failure
    // before the first row.
    EXPECT_EQ(progress->Positions.size(), 5u) << "the copy had begun";
    unchanged();

    // A source of an older schema is refused before the target is touched.
    fFrom
        ->PrepareStatement(
            QStringLiteral("UPDATE config SET value = '24' WHERE name = 'schemaversion'"))
        ->ExecuteUpdatePrepared();
    try {
        CloneSQLDatabase(fFrom, Target(), {}, {});
        ADD_FAILURE() << "copied an old database";
    } catch (const Exception& e) {
        // The whole message is compared, with the version found and the one needed, so another
        // error raised along the way does not pass for the refusal.
        EXPECT_EQ(e.Message(),
            QStringLiteral(
                "Invalid schema version (found 24, need 25). Please upgrade your database."));
    }
    unchanged();
}

TEST_P(DatabaseCopyTest, TextsOfEveryFormKeepTheirValues)
{
    // What a copy's text form writes with a sign of its own, and the empty text beside NULL.
    const QString texts[] = { QStringLiteral("tab\there"), QStringLiteral("lines\nand\r\nmore"),
        QStringLiteral("back\\slash \\N \\t"), QStringLiteral("\\."),
        QStringLiteral("\\.\nafter the end sign"), QString(""),
        QStringLiteral("Zo\u00eb \u266b \u00e9t\u00e9"),
        QStringLiteral("'quoted' \"double\" ; , |") };
    // Starts well above the keys of Fill, which end at 2110, so that the conditions idx >= 5000
    // and item >= 5000 select these rows alone.
    int idx = 5000;
    for (const QString& text : texts) {
        // The comment is the same text with a line break added, which shows whether a break at the
        // very end is kept. The peak is a multiple of -0.1, mostly a number with no exact binary
        // form, such as -500.1 for key 5001.
        Insert(QStringLiteral("INSERT INTO items (idx, title, comment, artist, level_peak) VALUES "
                              "(:i, :t, :c, NULL, :p)"),
            { idx, text, text + QStringLiteral("\n"), -0.1 * idx });
        Insert(QStringLiteral(
                   "INSERT INTO item_attributes (item, name, value) VALUES (:i, 'Album', :v)"),
            { idx, text });
        ++idx;
    }
    CloneSQLDatabase(fFrom, Target(), {}, {});
    const SQLConnectionPtr to = fTarget->Connect();
    // Keeps the cells as separate values, with an invalid QVariant for NULL, so the empty text and
    // NULL stay apart.
    const auto cells = [](const SQLConnectionPtr& iConnection, const QString& iSQL) {
        QVariantList values;
        const SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            for (int c = 1; c <= r->GetColumnCount(); ++c)
                values << (r->IsNull(c) ? QVariant() : QVariant(r->GetString(c)));
        return values;
    };
    for (const char* query :
        { "SELECT idx, title, comment, artist FROM items WHERE idx >= 5000 ORDER BY idx",
            "SELECT item, value FROM item_attributes WHERE item >= 5000 ORDER BY item" }) {
        SCOPED_TRACE(query);
        const QVariantList copied = cells(to, QLatin1String(query));
        EXPECT_EQ(copied, cells(fFrom, QLatin1String(query)));
        // Guards against two results that are equal because both are empty. After the seven
        // characters of "SELECT " the first query goes on with "id" and has 4 columns, the second
        // with "it" and has 2; with 8 texts that makes 32 and 16 cells.
        EXPECT_EQ(copied.size(), query[7] == 'i' && query[8] == 'd' ? 4 * 8 : 2 * 8);
    }
    const QString peaks
        = QStringLiteral("SELECT level_peak FROM items WHERE idx >= 5000 ORDER BY idx");
    // The peaks are read as numbers, since two engines may write the same number as different
    // text.
    const SQLResultSetPtr from = fFrom->PrepareStatement(peaks)->ExecuteQueryPrepared();
    const SQLResultSetPtr copy = to->PrepareStatement(peaks)->ExecuteQueryPrepared();
    // Every digit within one engine; another's may keep fewer.
    const bool oneEngine = fSource->ServerType == fTarget->ServerType;
    // Ends as soon as either side has no more rows. A difference in their number would go
    // unnoticed here, but the count of cells above has already ruled it out.
    for (bool more = from->First() && copy->First(); more; more = from->Next() && copy->Next()) {
        // Within one engine the doubles must be equal to the last bit. Between two engines they
        // are compared as floats, where EXPECT_FLOAT_EQ allows a difference of 4 units in the last
        // place.
        if (oneEngine)
            EXPECT_EQ(copy->GetFloat(1), from->GetFloat(1));
        else
            EXPECT_FLOAT_EQ(float(copy->GetFloat(1)), float(from->GetFloat(1)));
    }
}

TEST_P(DatabaseCopyTest, ACancelWithinATableLeavesTheTargetAsItWasAndTheSourceReady)
{
    // A play log of 33,423 rows: the cancel comes while its rows go.
    Insert(QStringLiteral("INSERT INTO playlistlog (starttime, station, item, duration) SELECT "
                          "p.starttime, 1, i.idx, 1 FROM items i, items j, playlistlog p WHERE "
                          "j.idx < 1007"),
        {});
    // The statement joins all 1114 items with the 10 whose key is below 1007 (3, 7, 100 and 1000
    // to 1006) and the 3 plays already there: 33,420 new rows, 33,423 in all.
    const qint64 plays = Count(fFrom, QStringLiteral("playlistlog"));
    ASSERT_GT(plays, 30000);
    Ref<TCopyProgress> progress(new TCopyProgress);
    progress->CancelIn = QStringLiteral("playlistlog");
    EXPECT_THROW(
        CloneSQLDatabase(fFrom, Target(), {}, Ref<IProgressIndicator>(progress.get())), Exception);
    // No earlier file was put there in this test, so after the cancel not even copy.qvdb may
    // exist.
    if (fTarget->ServerType == stSQLite)
        EXPECT_TRUE(Files().isEmpty());
    else
        EXPECT_EQ(TargetTables(), 0);

    // The source's connection takes the next copy at once.
    CloneSQLDatabase(fFrom, Target(), {}, {});
    // A complete copy over the same connection shows that the cancelled one left behind no open
    // result or transaction that would block the next.
    EXPECT_EQ(Count(fTarget->Connect(), QStringLiteral("playlistlog")), plays);
}

// The engines name their indices and keys apart: these compare a copy within one engine.
class DatabaseCopyWithinEngineTest : public DatabaseCopyTest { };

TEST_P(DatabaseCopyWithinEngineTest, TheCopyHasTheSourcesIndicesAndKeys)
{
    const bool sqlite = fTarget->ServerType == stSQLite;
    if (sqlite) {
        // A table whose columns stand in another order than a new database's, as an
        // upgrade may leave them: its values go by the columns' names.
        for (const char* sql :
            { "CREATE TABLE icons_before AS SELECT * FROM item_icons", "DROP TABLE item_icons",
                "CREATE TABLE item_icons (data TEXT, filename VARCHAR, item INT PRIMARY KEY "
                "REFERENCES items(idx))",
                "INSERT INTO item_icons (item, filename, data) SELECT item, filename, data FROM "
                "icons_before",
                "DROP TABLE icons_before" })
            fFrom->PrepareStatement(QLatin1String(sql))->ExecuteUpdatePrepared();
    }
    // The playlists from a day on: their tables go apart from the whole ones.
    TDatabaseCopyOptions options;
    // This leaves 28 February out, so the playlist tables are copied in part while the others go
    // whole. Indices and keys must come out the same for both.
    options.PlaylistLimit = At(2026, 3, 1);
    CloneSQLDatabase(fFrom, Target(), options, {});
    const SQLConnectionPtr to = fTarget->Connect();

    QStringList structure;
    switch (fTarget->ServerType) {
    case stSQLite:
        // The statements that made the tables are not compared, since the rebuilt item_icons
        // differs from a new database's in the order of its columns. Type, name and table must
        // agree.
        structure << QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE type "
                                    "IN ('index', 'table') ORDER BY name");
        break;
    case stPG:
        // Compares the indices with their definitions and the constraints with their validated
        // state, so a key that was added to the copy without being checked against the rows would
        // show as a difference.
        structure << QStringLiteral("SELECT tablename, indexname, indexdef FROM pg_indexes WHERE "
                                    "schemaname = current_schema() ORDER BY indexname")
                  << QStringLiteral(
                         "SELECT conrelid::regclass::text, conname, contype, "
                         "pg_get_constraintdef(oid), convalidated FROM pg_constraint WHERE "
                         "connamespace = current_schema()::regnamespace ORDER BY conname");
        break;
    default:
        // One row comes for each column of an index. The position within the index is part of the
        // comparison, so the same columns in another order are a difference.
        structure << QStringLiteral(
            "SELECT table_name, index_name, seq_in_index, column_name, non_unique FROM "
            "information_schema.statistics WHERE table_schema = DATABASE() ORDER BY table_name, "
            "index_name, seq_in_index");
        break;
    }
    for (const QString& query : structure) {
        SCOPED_TRACE(query.toStdString());
        EXPECT_EQ(Text(to, query), Text(fFrom, query));
    }
    if (sqlite) {
        // SQLite's own check also compares the indices with their tables, which the list of names
        // above cannot do.
        EXPECT_EQ(Text(to, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"))
            << "every index holds its table's rows";
        EXPECT_EQ(Text(to, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
        const QString icons = QStringLiteral("SELECT item, filename, data FROM item_icons");
        // The source has the columns in the order data, filename, item. Copied by position, the
        // picture's data would land in the item column.
        EXPECT_EQ(Text(to, icons), QStringLiteral("3|a.png|iVBOR"));
    }
    EXPECT_EQ(Count(to, QStringLiteral("playlist")), 2);
}

// A whole copy from one SQLite file to another.
class DatabaseCopySQLiteFileTest : public DatabaseCopyTest { };

TEST_P(DatabaseCopySQLiteFileTest, AWholeCopyHoldsWhatACopyOfTheRowsWould)
{
    // Runs one statement on the source, so that the changes below can be given as plain SQL.
    const auto run = [&](const char* iSQL) {
        fFrom->PrepareStatement(QLatin1String(iSQL))->ExecuteUpdatePrepared();
    };
    const auto value = [](const SQLConnectionPtr& iConnection, const QString& iSQL) {
        return Text(iConnection, iSQL).toLongLong();
    };
    // The keys went higher than the rows kept, and the engine's statistics were made.
    run("DELETE FROM items WHERE idx = 2110");
    // ANALYZE stores its results in tables whose names start with sqlite_stat. They belong to the
    // source, and the copy is checked to have none.
    run("ANALYZE");
    // Then the pages of many rows left free, and a table of the columns in another order.
    const std::function<void()> changes[] = { [] {},
        [&] {
            // By now 1113 items are left, and 13 of them have a key below 1010, which makes 14,469
            // rows with a text of 500 digits each, some 7 MB.
            run("INSERT INTO item_cuedata (item, class, xmldata) SELECT i.idx, 'Big', "
                "printf('%0500d', j.idx) FROM items i, items j WHERE j.idx < 1010");
            // Deleting the rows frees their pages but does not by itself shrink the file, so the
            // source's page count stays high.
            run("DELETE FROM item_cuedata WHERE class = 'Big'");
        },
        [&] {
            run("CREATE TABLE icons_before AS SELECT * FROM item_icons");
            run("DROP TABLE item_icons");
            run("CREATE TABLE item_icons (data TEXT, filename VARCHAR, item INT PRIMARY KEY "
                "REFERENCES items(idx))");
            run("INSERT INTO item_icons (item, filename, data) SELECT item, filename, data FROM "
                "icons_before");
            run("DROP TABLE icons_before");
        } };
    for (std::size_t step = 0; step < std::size(changes); ++step) {
        SCOPED_TRACE(step);
        changes[step]();
        // From the second round on, the target is the finished copy of the round before, so this
        // also tests replacing a complete database.
        const std::int64_t written = CloneSQLDatabase(fFrom, Target(), {}, {});
        const SQLConnectionPtr to = fTarget->Connect();
        std::int64_t rows = 0;
        for (const char* table : kTables) {
            const QString name = QLatin1String(table);
            EXPECT_EQ(
                Count(to, name), name == QLatin1String("item_cuedata") ? 1 : Count(fFrom, name))
                << table;
        }
        for (const QString& table : { QStringLiteral("items"), QStringLiteral("item_cuedata") })
            rows += Count(to, table);
        // A lower bound only: the rows of these two tables are part of what was written, and
        // others such as config come on top.
        EXPECT_GT(written, rows);
        // In the source the highest key ever given is 2110, but that row was deleted. The copy's
        // counter stands at 2109, the highest key that was copied.
        EXPECT_EQ(
            value(to, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'items'")), 2109)
            << "new keys go on from the copied ones";
        EXPECT_EQ(value(to,
                      QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE "
                                     "'sqlite_stat%'")),
            0);
        EXPECT_EQ(Text(to, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(Text(to, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
        // Only this round has just made the free pages. The copy must need less than half of the
        // source's pages, which a copy of the file page by page would not.
        if (step == 1) {
            EXPECT_LT(value(to, QStringLiteral("PRAGMA page_count")) * 2,
                value(fFrom, QStringLiteral("PRAGMA page_count")))
                << "the free pages are left out";
        }
        // Holds in the last round too, where the source's own item_icons begins with data: the
        // copy takes the layout of a new database and not that of the source.
        EXPECT_EQ(Text(to, QStringLiteral("SELECT name FROM pragma_table_info('item_icons')")),
            QStringLiteral("item\nfilename\ndata"))
            << "a new database's columns";
        EXPECT_EQ(Text(to, QStringLiteral("SELECT item, filename, data FROM item_icons")),
            QStringLiteral("3|a.png|iVBOR"));
    }
}

// Makes test names such as SQLiteToPG. GoogleTest allows letters, digits and underscores in them
// and wants each name once in a suite, so the engine names must keep to that.
std::string PairName(const testing::TestParamInfo<TPair>& iInfo)
{
    return std::string(std::get<0>(iInfo.param)) + "To" + std::get<1>(iInfo.param);
}

// All nine pairs, those of an engine with itself among them. A pair with an engine that is not
// available is skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseCopyTest,
    testing::Combine(
        testing::Values("SQLite", "PG", "MySQL"), testing::Values("SQLite", "PG", "MySQL")),
    PairName);

// A derived fixture does not take over the tests of DatabaseCopyTest, since TEST_P binds a test to
// the suite it names. Each fixture therefore needs an instantiation of its own and runs just its
// own tests.
INSTANTIATE_TEST_SUITE_P(
    Engines, DatabaseCopySQLiteFileTest, testing::Values(TPair { "SQLite", "SQLite" }), PairName);

// Both sides must be the same engine here: the queries for the structure are chosen by the
// target's type and then run on the source as well.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseCopyWithinEngineTest,
    testing::Values(TPair { "SQLite", "SQLite" }, TPair { "PG", "PG" }, TPair { "MySQL", "MySQL" }),
    PairName);

} // namespace databasecopytest
