// Setting up and upgrading the music database on SQLite, PostgreSQL and MariaDB, read back
// from each engine's own catalogue.

#include "SchemaTestDatabase.h"
#include "TextAnswerCheck.h"

#include "DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/DBSimpleAuthManager.h"
#include "db/OldTemplateReader.h"
#include "db/SQLDBBackend.h"
#include "playlist/PlaylistCreators.h"
#include "db/SchemaSetup.h"
#include "scheduler/model/DBTemplate.h"
#include "support/InstanceStub.h"
#include "db/intf/StationGroups.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

namespace {

// Sorted when the program starts, because the tests compare it with Tables() as a whole list, in
// which order counts. A new database and the ones upgraded from 23, 22 and 16 are all held to this
// same list, so a table added to the schema belongs here and must come out of both ways.
const QStringList kTables = [] {
    QStringList t = QStringLiteral(
        "config stations station_config folders folder_config storages items item_folders "
        "item_attributes item_cuemarkers item_cuedata item_containercontent item_icons "
        "item_restrictions item_campaigns item_campaign_stations item_campaign_regions "
        "item_campaign_entries playlist playlist_info playlist_attributes subplaylists templates "
        "musictemplates transitiontemplates template_assignment musictemplate_assignment "
        "transitiontemplate_assignment playlistlog auth_scopes auth_clients auth_users "
        "auth_user_scopes auth_groups auth_group_scopes auth_group_members auth_tokens "
        "auth_sessions")
                        .split(QLatin1Char(' '));
    t.sort();
    return t;
}();

// The names that SQLite, PostgreSQL and MariaDB must all have. The whole list is checked only on
// databases that were newly set up; the upgrade tests look up a few index names one by one.
const QStringList kIndices = [] {
    QStringList t = QStringLiteral(
        "items_externalid items_artist items_title items_type items_xmltype "
        "items_storagefilename item_folders_folder item_folders_folderitem "
        "item_attributes_itemname "
        "item_attributes_namevalue item_containercontent_subitem item_cuedata_item "
        "playlist_stationitemslot "
        "playlist_item playlistlog_station playlistlog_item playlistlog_stationitemstarttime "
        "playlistlog_uniqueid playlistlog_stationstarttime item_restrictions_not_before "
        "item_restrictions_not_after item_campaigns_not_before item_campaigns_not_after "
        "folders_parent_idx auth_users_name_idx auth_user_scopes_userid_idx "
        "auth_group_members_userid_idx auth_tokens_scopeid_token_idx "
        "auth_tokens_userid_scopeid_idx auth_tokens_scope_refreshtoken_idx "
        "auth_sessions_userid_scopeid_idx auth_sessions_sid_idx")
                        .split(QLatin1Char(' '));
    t.sort();
    return t;
}();

// PostgreSQL's text search indices, where the server has pg_trgm (the fixture's has).
const QStringList kTrigramIndices = [] {
    // Kept apart from the plain names because they depend on the extension: the ordinary
    // PostgreSQL set-up must have them, and the set-up by a user without the right to add it must
    // not.
    QStringList t = QStringLiteral(
        "items_artist_trgm items_title_trgm items_comment_trgm items_externalid_trgm "
        "item_attributes_value_trgm")
                        .split(QLatin1Char(' '));
    t.sort();
    return t;
}();

// The indices that hold an item's attributes and cue markers, and the one of the case-blind
// lookup of a storage file's item (PostgreSQL and SQLite).
const QStringList kCoveringIndices = { QStringLiteral("item_attributes_itemcovering"),
    QStringLiteral("item_cuemarkers_itemcovering"), QStringLiteral("items_storagefilenamenocase") };

QString Value(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    return r->First() ? r->GetString(1) : QStringLiteral("<none>");
}

// The parameter names the engine, and each test makes a database of its own in SetUp, so no test
// sees the tables or rows of another. The upgrade fixtures further down build on this one and add
// an old schema with its rows.
class SchemaSetupTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        // The skip leaves only this SetUp and keeps the test body from running. A derived SetUp
        // that called this one goes on with its next line, so it has to ask IsSkipped() before it
        // uses the connection, which is null here.
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
    }
    SQLConnectionPtr Connection() const { return fDB->Connection; }
    std::unique_ptr<TSchemaTestDatabase> fDB;
};

TEST_P(SchemaSetupTest, SetupCreatesTheCurrentSchema)
{
    QStringList shown;
    // The callback gathers the messages meant for the user; further down the list must hold
    // exactly the one closing message.
    SetupDatabase(Connection(), fDB->ServerType, [&](const QString& s) { shown.append(s); });
    EXPECT_EQ(fDB->Tables(), kTables);
    // MariaDB adds an index of its own for each reference.
    QStringList indices = fDB->Indices();
    // Names outside kIndices are dropped before the comparison, so on MariaDB this finds a missing
    // index but not an extra one. On the other engines an extra index fails the test too.
    if (fDB->ServerType == stMySQL)
        indices.removeIf([](const QString& i) { return !kIndices.contains(i); });
    QStringList expected = kIndices;
    if (fDB->ServerType == stPG)
        expected += kTrigramIndices;
    if (fDB->ServerType == stPG || fDB->ServerType == stSQLite)
        expected += kCoveringIndices;
    // The added names stand at the end of the list, so it has to be sorted again before it is
    // joined and compared.
    expected.sort();
    EXPECT_EQ(indices.join(u' ').toStdString(), expected.join(u' ').toStdString());
    EXPECT_EQ(GetSchemaVersion(Connection()), 25);
    if (fDB->ServerType == stSQLite) {
        // An item list reads its items' rows by item from the indices, their attributes and
        // cue markers from the indices alone, with no statistics taken: SQLite could as well
        // take the tables' keys and visit the table for each row.
        struct TRead {
            const char* Table;
            const char* Columns;
            const char* Index;
        };
        // SQLite writes "COVERING INDEX" in a plan only when the index alone answers the query.
        // The first two reads must therefore find all their columns in the index, while the one of
        // item_cuedata need only find its rows through the index and may visit the table for them.
        const TRead reads[] = { { "item_attributes", "name, value",
                                    "COVERING INDEX item_attributes_itemcovering" },
            { "item_cuemarkers", "type, value", "COVERING INDEX item_cuemarkers_itemcovering" },
            { "item_cuedata", "class, xmldata", "INDEX item_cuedata_item" } };
        for (const TRead& read : reads) {
            // For the first entry this runs EXPLAIN QUERY PLAN SELECT item, name, value FROM
            // item_attributes WHERE item IN (SELECT idx FROM items). The fourth column of the
            // answer holds the readable text of a plan step, so the loop below joins that column
            // over all rows.
            SQLResultSetPtr r
                = Connection()
                      ->PrepareStatement(
                          QStringLiteral("EXPLAIN QUERY PLAN SELECT item, %2 FROM %1 WHERE item "
                                         "IN (SELECT idx FROM items)")
                              .arg(QLatin1String(read.Table), QLatin1String(read.Columns)))
                      ->ExecuteQueryPrepared();
            QString plan;
            for (bool more = r->First(); more; more = r->Next())
                plan += r->GetString(4) + u'\n';
            EXPECT_TRUE(plan.contains(QLatin1String(read.Index))) << plan.toStdString();
        }
    }
    // The database's id must be a GUID in braces with upper-case hex digits, in groups of 8, 4, 4,
    // 4 and 12. Lower-case digits or missing braces do not match.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
            .match(
                Value(Connection(), QStringLiteral("SELECT value FROM config WHERE name='dbid'")))
            .hasMatch());
    EXPECT_EQ(Value(Connection(), QStringLiteral("SELECT name FROM stations")),
        QStringLiteral("Default"));
    EXPECT_EQ(shown, QStringList { QStringLiteral("Setup completed successfully.") });
    // No account and no password come with a new database.
    EXPECT_EQ(Value(Connection(), QStringLiteral("SELECT COUNT(*) FROM auth_users")),
        QStringLiteral("0"));
    EXPECT_EQ(fDB->Columns(QStringLiteral("template_assignment")),
        QStringLiteral("station subplaylist condition weekday hour template")
            .split(QLatin1Char(' ')));

    // Generated keys, references and the defaults the backend relies on.
    ExecSQLText(Connection(),
        QStringLiteral("INSERT INTO templates (name) VALUES ('Hour');"
                       "INSERT INTO template_assignment (station, weekday, hour, template) "
                       "VALUES (1, 0, 7, 1);"
                       "INSERT INTO auth_scopes (name) VALUES ('db');"));
    // The row above names neither subplaylist nor condition, so the value read here can come only
    // from the column's default. The word condition is reserved in MySQL and needs its backquotes
    // there, which the IIF macro puts in for that engine alone.
    EXPECT_EQ(Value(Connection(),
                  QStringLiteral(
                      "SELECT {IIF (MySQL, `condition`, condition)} FROM template_assignment")),
        QStringLiteral("Default"));
    // The same name went in once just above, so this insert fails only if the name column is held
    // unique.
    EXPECT_THROW(
        ExecSQLText(Connection(), QStringLiteral("INSERT INTO auth_scopes (name) VALUES ('db')")),
        ESQLError);

    // A second set-up is refused before it changes anything.
    try {
        // Called on a database that already holds data. The refusal has to name the config table,
        // and the count after it shows that no second default station was written.
        SetupDatabase(Connection(), fDB->ServerType);
        ADD_FAILURE() << "a second set-up succeeded";
    } catch (const EMessage& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"config\""))) << e.what();
    }
    EXPECT_EQ(
        Value(Connection(), QStringLiteral("SELECT COUNT(*) FROM stations")), QStringLiteral("1"));
}

// A set-up that fails halfway leaves no table behind where the engine rolls schema
// statements back (on MySQL each statement commits by itself), and says which statement
// failed.
TEST_P(SchemaSetupTest, AFailingSetUpLeavesNothingBehind)
{
    // Must come before the table is planted and the set-up is run, as the checks below expect a
    // rollback that MySQL does not do for schema statements.
    if (fDB->ServerType == stMySQL)
        GTEST_SKIP() << "MySQL commits every schema statement by itself";
    // A table of a name the schema makes later, in a form that its statements do not fit.
    ExecSQLText(Connection(), QStringLiteral("CREATE TABLE items (unrelated INTEGER)"));
    try {
        SetupDatabase(Connection(), fDB->ServerType);
        ADD_FAILURE() << "the set-up succeeded";
    } catch (const EMessage& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("SQL Error: \""))) << e.what();
    }
    // The planted items table is still there at this point, since it was made before the set-up
    // began. The answer must be false all the same, so a lone table with one of the schema's names
    // does not count as a music database.
    EXPECT_FALSE(HasMusicDatabaseTables(Connection())) << "the config table was rolled back";
    EXPECT_THROW(
        ExecSQLText(Connection(), QStringLiteral("SELECT COUNT(*) FROM stations")), ESQLError);
}

// The strings serve twice: they choose the engine in the fixture and become the end of the test's
// name. Googletest allows only letters, digits and underscores there, so a new engine name must
// keep to these.
INSTANTIATE_TEST_SUITE_P(Engines, SchemaSetupTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// PostgreSQL returns a plan as one text column with a row for each line, joined here so that a
// test can search the whole of it. EXPLAIN alone plans the statement and does not run it.
QString PlanOf(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    QStringList plan;
    SQLResultSetPtr r
        = iConnection->PrepareStatement(QStringLiteral("EXPLAIN ") + iSQL)->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        plan << r->GetString(1);
    return plan.join(u'\n');
}

// The search's forms (a prefix, a word anywhere, with the escape character) are answered
// from the trigram indices; the planner is kept off the table scan, which a table this
// small would take.
TEST(SchemaTextSearchTest, PostgreSQLSearchReadsTheTrigramIndices)
{
    TSchemaTestDatabase db(QStringLiteral("PG"));
    if (!db.Connection)
        GTEST_SKIP() << db.SkipReason.toStdString();
    SetupDatabase(db.Connection, db.ServerType);
    // The setting holds for this session only, so the plans have to be asked for on the same
    // connection. It makes a table scan look very dear but does not forbid it: without a fitting
    // index the plan would still show the scan, and the checks below would fail.
    ExecSQLText(db.Connection, QStringLiteral("SET enable_seqscan = off"));
    // With '!' as the escape character, "%50!%%" finds the text "50%" anywhere and "%o!_o%" finds
    // "o_o". The term goes in through a single arg() call, which fills all three places at once; a
    // further arg() would take the "%50" of the inserted term for a place mark of its own.
    for (const char* term : { "Abba%", "%50!%%", "%o!_o%" }) {
        const QString plan = PlanOf(db.Connection,
            QStringLiteral("SELECT idx FROM items WHERE artist ILIKE '%1' ESCAPE '!' OR title "
                           "ILIKE '%1' ESCAPE '!' OR comment ILIKE '%1' ESCAPE '!'")
                .arg(QLatin1String(term)));
        // All three names are needed: the conditions are joined by OR, so one column without a
        // usable index would force a scan of the whole table whatever the other two have.
        EXPECT_TRUE(plan.contains(QLatin1String("items_artist_trgm"))
            && plan.contains(QLatin1String("items_title_trgm"))
            && plan.contains(QLatin1String("items_comment_trgm")))
            << term << "\n"
            << plan.toStdString();
    }
    EXPECT_TRUE(PlanOf(db.Connection,
        QStringLiteral(
            "SELECT DISTINCT item FROM item_attributes WHERE value ILIKE '%Live%' ESCAPE '!'"))
                    .contains(QLatin1String("item_attributes_value_trgm")));
}

// A user who may not add the extension still sets the database up, with the plain
// indices only, and a second run of the index check changes nothing.
TEST(SchemaTextSearchTest, WithoutTheExtensionSetupKeepsThePlainIndices)
{
    TSchemaTestDatabase db(QStringLiteral("PG"));
    if (!db.Connection)
        GTEST_SKIP() << db.SkipReason.toStdString();
    // Roles belong to the whole PostgreSQL server and not to one database, so the process id keeps
    // test runs at the same time from meeting in one role name.
    const QString role = QStringLiteral("quorvane_plain_%1").arg(getpid());
    const QString password = QStringLiteral("Plain-%1-pw").arg(getpid());
    // The role may make tables in the schema but nothing in the database itself (no
    // CREATE there), which a trusted extension needs.
    ExecSQLText(db.Connection,
        QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'; GRANT ALL ON SCHEMA public TO %1")
            .arg(role, password));
    // Drops the role however the test ends, also by an exception. PostgreSQL refuses to drop a
    // role that still owns tables or holds rights, hence DROP OWNED first. The object is declared
    // after db and so is destroyed before it, while the database is still there.
    struct TDropRole {
        SQLConnectionPtr Admin;
        QString Role;
        ~TDropRole()
        {
            ExecSQLText(Admin, QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(Role));
        }
    } dropRole { db.Connection, role };
    // Only the quoted user name and password are exchanged, so the new connection reaches the same
    // server and database under the plain role. The pattern stops at the closing quote and leaves
    // the settings after it alone.
    QString cs = db.ConnectionString;
    cs.replace(QRegularExpression(QStringLiteral("User_name=\"[^\"]*\"")),
        QStringLiteral("User_name=\"%1\"").arg(role));
    cs.replace(QRegularExpression(QStringLiteral("Password=\"[^\"]*\"")),
        QStringLiteral("Password=\"%1\"").arg(password));
    {
        // The inner block lets go of the role's connection before dropRole runs at the end of the
        // test.
        const SQLConnectionPtr plain = CreateSQLConnection(cs);
        SetupDatabase(plain, stPG);
        CheckIndices(plain, stPG);
        EXPECT_EQ(GetSchemaVersion(plain), 25);
    }
    QStringList expected = kIndices + kCoveringIndices;
    expected.sort();
    // Read while the role still exists, because DROP OWNED takes away the tables it made and their
    // indices with them. The lists must be equal, so a trigram index that came about after all
    // would fail here.
    EXPECT_EQ(db.Indices().join(u' ').toStdString(), expected.join(u' ').toStdString());
}

} // namespace

namespace {

// Reads a script from the test data folder, one character for each byte. A file that cannot be
// opened marks the test as failed but does not stop it; the caller then gets an empty text and the
// statements after it fail as well.
QString ReadData(const QString& iName)
{
    QFile f(QStringLiteral(QUORVANE_TEST_DATA_DIR "/") + iName);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << iName.toStdString();
    return QString::fromLatin1(f.readAll());
}

// A version-23 database with one station, template, assignment, item and playlist row.
class SchemaUpgradeTest : public SchemaSetupTest {
protected:
    void SetUp() override
    {
        SchemaSetupTest::SetUp();
        // Without this return a skipped engine would go on to run the old schema on a null
        // connection.
        if (IsSkipped())
            return;
        ExecSQLText(Connection(),
            ReadData(QStringLiteral("schema_23_%1.sql").arg(SQLDialectName(fDB->ServerType))));
        // The rows lean on generated keys: the station, the template and the item are each the
        // first in their table and get key 1, which the assignment and the playlist row then refer
        // to. The order of the inserts therefore matters. The assignment has no condition; the
        // test expects 'Default' there after the upgrade.
        ExecSQLText(Connection(),
            QStringLiteral(
                "INSERT INTO config VALUES ('schemaversion', '23');"
                "INSERT INTO config VALUES ('dbid', '{5D9B3A52-7A55-4E3C-9C53-0C1B6F0B2A11}');"
                "INSERT INTO stations (name) VALUES ('Main');"
                "INSERT INTO templates (name) VALUES ('Morning');"
                "INSERT INTO template_assignment (station, subplaylist, weekday, hour, template) "
                "VALUES (1, 0, 2, 7, 1);"
                "INSERT INTO items (title, artist) VALUES ('Song', 'Band');"
                "INSERT INTO playlist (station, subplaylist, slot, pos, item, state) "
                "VALUES (1, 0, '2024-03-01 07:00:00', 0, 1, 'played')"));
    }
};

TEST_P(SchemaUpgradeTest, UpgradesFrom23KeepingTheData)
{
    // The finished playlist must have a starttime column, so the upgrade has to come through
    // although the column is there already, and must not end in an error about a duplicate.
    if (fDB->ServerType == stSQLite) // the column some version-23 databases still have
        ExecSQLText(Connection(), QStringLiteral("ALTER TABLE playlist ADD starttime DATETIME"));
    TSchemaUpgradeOptions options;
    // Handed over on all engines, but the file is looked at only for SQLite, at the end of the
    // test. The repeated upgrade in between goes without these options, since the file exists by
    // then.
    options.BackupFile = fDB->Folder() + QStringLiteral("/backup.qvdb");
    QStringList shown;
    UpgradeDatabase(
        Connection(), fDB->ServerType, options, [&](const QString& s) { shown.append(s); });
    // One message for each version reached, in rising order, and then the closing one: from 23
    // these are "24" and "25".
    EXPECT_EQ(shown,
        QStringList({ QStringLiteral("24"), QStringLiteral("25"),
            QStringLiteral("Upgrade completed successfully.") }));
    EXPECT_EQ(GetSchemaVersion(Connection()), 25);
    EXPECT_EQ(fDB->Tables(), kTables);
    EXPECT_TRUE(fDB->Indices().contains(QStringLiteral("auth_sessions_sid_idx")));
    EXPECT_TRUE(fDB->Indices().contains(QStringLiteral("item_folders_folderitem")));
    if (fDB->ServerType == stPG || fDB->ServerType == stSQLite) {
        EXPECT_TRUE(fDB->Indices().contains(QStringLiteral("item_cuemarkers_itemcovering")));
    }
    EXPECT_EQ(Value(Connection(),
                  QStringLiteral("SELECT {IIF (MySQL, `condition`, condition)} FROM "
                                 "template_assignment WHERE hour=7 AND template=1")),
        QStringLiteral("Default"));
    EXPECT_EQ(Value(Connection(), QStringLiteral("SELECT state FROM playlist WHERE item=1")),
        QStringLiteral("played"));
    // One query proves two things: the column was added and is empty for old rows, and the item
    // itself kept its artist.
    EXPECT_EQ(
        Value(Connection(), QStringLiteral("SELECT artist FROM items WHERE level_peak IS NULL")),
        QStringLiteral("Band"));
    // Added columns come last where the tables are altered in place.
    const QStringList playlist = fDB->Columns(QStringLiteral("playlist"));
    // Takes the last three names, whatever stands before them. On SQLite starttime was added by
    // the test itself, ahead of the upgrade, and the order is the same.
    EXPECT_EQ(playlist.mid(playlist.size() - 3),
        QStringLiteral("starttime startposition stoptime").split(QLatin1Char(' ')));
    if (fDB->ServerType != stSQLite) {
        EXPECT_EQ(fDB->Columns(QStringLiteral("musictemplate_assignment")).last(),
            QStringLiteral("condition"));
    }

    // Nothing left to do the second time.
    UpgradeDatabase(Connection(), fDB->ServerType);
    EXPECT_EQ(GetSchemaVersion(Connection()), 25);

    if (fDB->ServerType == stSQLite) {
        SQLConnectionPtr backup = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=\"%1\"").arg(options.BackupFile));
        // Version 23 in the copy shows that it was taken before the first upgrade step changed
        // anything.
        EXPECT_EQ(GetSchemaVersion(backup), 23);
        // The backup is never overwritten: a second one refuses to start.
        ExecSQLText(Connection(),
            QStringLiteral("UPDATE config SET value='23' WHERE name='schemaversion'"));
        // Setting the version back to 23 gives the upgrade something to do again; at 25 it would
        // have had no step to run, as in the call without options above.
        EXPECT_ANY_THROW(UpgradeDatabase(Connection(), fDB->ServerType, options));
        EXPECT_EQ(GetSchemaVersion(backup), 23);
    }
}

TEST_P(SchemaUpgradeTest, AFailedVersionLeavesTheOneBefore)
{
    // Version 25 makes a table of this name, so its script fails on it while version 24 goes
    // through. That puts the failure between two versions: the database must stay at 24, with the
    // assignment row kept.
    ExecSQLText(Connection(), QStringLiteral("CREATE TABLE auth_groups (id INT)"));
    try {
        UpgradeDatabase(Connection(), fDB->ServerType);
        ADD_FAILURE() << "the upgrade succeeded";
    } catch (const EMessage& e) {
        EXPECT_TRUE(
            e.Message().startsWith(QStringLiteral("Error upgrading to version 25: SQL Error: \"")))
            << e.what();
    }
    EXPECT_EQ(GetSchemaVersion(Connection()), 24);
    EXPECT_EQ(Value(Connection(), QStringLiteral("SELECT COUNT(*) FROM template_assignment")),
        QStringLiteral("1"));
    // MariaDB commits each schema statement by itself; the others roll the version back.
    if (fDB->ServerType != stMySQL) {
        // auth_scopes belongs to the same version as the planted table, so nothing of the failed
        // version may remain, not even the statements that had worked.
        EXPECT_FALSE(fDB->Tables().contains(QStringLiteral("auth_scopes")));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgradeTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace

namespace {

// Version 22: artist groups in a table of their own, the play start in the playlist.
class SchemaUpgrade22Test : public SchemaSetupTest { };

// The groups are written out of order on purpose of the check: number 2 comes first, yet the
// result starts with group 1, as [["A","B \"x\""],["C"]]. Each number becomes one inner list, the
// quotes inside a name are escaped, and the value 'old' gives way to the new one. The old start
// time is not carried over: 07:01 goes in and null comes out.
TEST_P(SchemaUpgrade22Test, ArtistGroupsMoveToTheConfig)
{
    ExecSQLText(Connection(),
        ReadData(QStringLiteral("schema_22_%1.sql").arg(SQLDialectName(fDB->ServerType))));
    ExecSQLText(Connection(),
        QStringLiteral("INSERT INTO config VALUES ('schemaversion', '22');"
                       "INSERT INTO config VALUES ('ArtistGroups', 'old');"
                       "INSERT INTO stations (name) VALUES ('Main');"
                       "INSERT INTO items (title, artist) VALUES ('Song', 'Band');"
                       "INSERT INTO playlist (station, subplaylist, slot, pos, starttime, item) "
                       "VALUES (1, 0, '2024-03-01 07:00:00', 0, '2024-03-01 07:01:00', 1);"
                       "INSERT INTO artistgroups VALUES (2, 'C');"
                       "INSERT INTO artistgroups VALUES (1, 'A');"
                       "INSERT INTO artistgroups VALUES (1, 'B \"x\"')"));
    UpgradeDatabase(Connection(), fDB->ServerType);
    EXPECT_EQ(GetSchemaVersion(Connection()), 25);
    EXPECT_EQ(fDB->Tables(), kTables);
    EXPECT_EQ(
        Value(Connection(), QStringLiteral("SELECT value FROM config WHERE name='ArtistGroups'")),
        QStringLiteral("[[\"A\",\"B \\\"x\\\"\"],[\"C\"]]"));
    EXPECT_EQ(Value(Connection(),
                  QStringLiteral("SELECT COUNT(*) FROM playlist WHERE item=1 AND "
                                 "starttime IS NULL")),
        QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgrade22Test, testing::Values("SQLite", "PG"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace

namespace {

// Version 16: templates as rows, station-bound folders, file names in a table of their own.
class SchemaUpgrade16Test : public SchemaSetupTest {
protected:
    void SetUp() override
    {
        SchemaSetupTest::SetUp();
        if (IsSkipped())
            return;
        ExecSQLText(Connection(),
            ReadData(QStringLiteral("schema_16_%1.sql").arg(SQLDialectName(fDB->ServerType))));
        // Most rows test one rule of the upgrade. The folder_config row without a folder must
        // vanish, the item with an empty icon name must get no icon row, and the Tempo attribute
        // belongs to the second template item only. Keys are written out in the tables that have
        // them, which leaves PostgreSQL's key counters behind the rows.
        ExecSQLText(Connection(),
            QStringLiteral(
                "INSERT INTO config VALUES ('schemaversion', '16');"
                "INSERT INTO stations (idx, name) VALUES (1, 'Main');"
                "INSERT INTO folders (idx, station, name) VALUES (1, 1, 'Music');"
                "INSERT INTO folder_config VALUES (1, 1, 'Color', 'red');"
                "INSERT INTO folder_config VALUES (NULL, 1, 'Lost', 'x');"
                "INSERT INTO storages (idx, name) VALUES (1, 'Audio');"
                "INSERT INTO items (idx, title, artists, iconfilename, icondata) "
                "VALUES (1, 'Song', 'Band', 'song.png', 'AAAA');"
                "INSERT INTO items (idx, title, iconfilename) VALUES (2, 'Jingle', '');"
                "INSERT INTO item_filenames VALUES (1, 1, 'music/song.mp3');"
                "INSERT INTO item_folders VALUES (1, 1, 1);"
                "INSERT INTO item_attributes VALUES (1, 1, 'Genre', 'Pop');"
                "INSERT INTO playlist VALUES (1, '2024-03-01 07:00:00', 0, 1, 180, NULL, NULL);"
                "INSERT INTO playlistlog VALUES ('2024-03-01 07:00:00', 1, 1, 'u1', 180, '');"
                "INSERT INTO templates (idx, name) VALUES (1, 'Morning');"
                "INSERT INTO templateitems VALUES (1, 1, 'Music', 0);"
                "INSERT INTO templateitems VALUES (1, 1, 'Music', 1);"
                "INSERT INTO templateitem_attributes VALUES (1, 1, 'Tempo', 'fast');"
                "INSERT INTO template_assignment VALUES (1, 2, 7, 1)"));
    }
    // The XML of the template as the upgrade stores it, read from the old tables.
    TSchemaUpgradeOptions ConvertingOptions()
    {
        TSchemaUpgradeOptions options;
        // The upgrade calls this with its own connection and the key of one template. It captures
        // the fixture and uses fInstance, so the options may not outlive the test.
        options.OldTemplateXML = [this](const SQLConnectionPtr& iConnection, int iIdx) {
            return ReadTemplateFromOldTables(&fInstance, iConnection, iIdx)->GetXML();
        };
        return options;
    }

    TInstanceStub<> fInstance;
};

TEST_P(SchemaUpgrade16Test, UpgradesToTheCurrentSchema)
{
    // Differs from the fixture's attribute row in the station alone. The new table has no station,
    // so the two become the same row, and the count of item_attributes below must be 1.
    if (fDB->ServerType == stSQLite) // rows the station column told apart
        ExecSQLText(Connection(),
            QStringLiteral("INSERT INTO item_attributes VALUES (1, 2, 'Genre', 'Pop')"));
    UpgradeDatabase(Connection(), fDB->ServerType, ConvertingOptions());
    EXPECT_EQ(GetSchemaVersion(Connection()), 25);
    EXPECT_EQ(fDB->Tables(), kTables);
    // Here || joins texts, and a null in one part makes the whole result null. A check such as
    // "Band|music/song.mp3|1" thus proves in one go that artist, file name and storage were all
    // filled in.
    struct {
        const char* SQL;
        const char* Expected;
    } checks[] = {
        { "SELECT xmldata FROM templates WHERE idx=1",
            "<DBTemplate Name=\"Morning\"><DBTemplateItem Class=\"Random\" Folder=\"1\" "
            "ItemType=\"Music\"/><DBTemplateItem Class=\"Random\" Folder=\"1\" ItemType=\"Music\">"
            "<Attributes><Item><Name>Tempo</Name><Value>fast</Value></Item></Attributes>"
            "</DBTemplateItem></DBTemplate>" },
        { "SELECT template FROM template_assignment WHERE subplaylist=0 AND weekday=2 AND "
          "hour=7 AND {IIF (MySQL, `condition`, condition)}='Default'",
            "1" },
        { "SELECT artist || '|' || filename || '|' || storage FROM items WHERE idx=1",
            "Band|music/song.mp3|1" },
        { "SELECT COUNT(*) FROM item_icons", "1" },
        { "SELECT filename || '|' || data FROM item_icons WHERE item=1", "song.png|AAAA" },
        { "SELECT COUNT(*) FROM folder_config", "1" },
        { "SELECT COUNT(*) FROM item_attributes", "1" },
        { "SELECT folder FROM item_folders WHERE item=1", "1" },
        { "SELECT duration FROM playlist WHERE subplaylist=0 AND item=1", "180" },
        { "SELECT uniqueid FROM playlistlog WHERE studio IS NULL", "u1" },
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.SQL);
        EXPECT_EQ(Value(Connection(), QString::fromUtf8(c.SQL)), QString::fromUtf8(c.Expected));
    }
    // Generated keys go on after the rows written with their keys, on every engine.
    ExecSQLText(Connection(), QStringLiteral("INSERT INTO items (title) VALUES ('New')"));
    // Items 1 and 2 were written with their keys, which does not move a PostgreSQL sequence on.
    // The upgrade has to set it past the highest key, or this insert would try key 1 again and
    // fail.
    EXPECT_EQ(Value(Connection(), QStringLiteral("SELECT idx FROM items WHERE title='New'")),
        QStringLiteral("3"));

    // The library as the backend sees it: new rows get new keys, the old hour is found.
    TDBSimpleAuthManager::SetAdminPassword(Connection(), kAdminPassword);
    // The factory must be in place and know the playlist item classes before the backend is asked
    // for a playlist hour further down.
    TFactory factory(fInstance.Instance(), PlaylistFactoryCreators());
    fInstance.UseFactory(&factory);
    RegisterPlaylistItemClasses(Ref<IFactory>(&factory));
    Ref<IDBBackend> backend(NewObject<TSQLDBBackend>(fInstance.Instance(), fDB->ServerType,
        Connection(), TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    auto request = [&](const QString& iMethod, const QString& iPath,
                       const Ref<IPersistentStorage>& iUpload = {}) {
        return backend->ProcessRequest(StationRequest(iMethod, iPath, iUpload), nullptr);
    };
    for (const char* path : { "/storages", "/stations", "/folders" }) {
        SCOPED_TRACE(path);
        Ref<IPersistentObject> upload = CreatePersistentObject();
        upload->SetString(QStringLiteral("Name"), QStringLiteral("Second"));
        Ref<IPersistentStorage> answer
            = request(QStringLiteral("POST"), QString::fromUtf8(path), upload);
        ASSERT_TRUE(answer);
        // The answer to a new entry may be an object with an ID or the bare key as a string; both
        // are accepted. Each of the three tables held just the row with key 1, so the new key is
        // 2.
        const QString id = answer->GetType() == ptObject
            ? answer->AsObject()->FindString(QStringLiteral("ID"), QString())
            : answer->AsString()->GetValue();
        EXPECT_EQ(id, QStringLiteral("2"));
    }
    // The path names the hour of the old playlist row, slot 2024-03-01 07:00:00, whose item has
    // key 1.
    const Ref<IPersistentStorage> hour
        = request(QStringLiteral("GET"), QStringLiteral("/playlists/2024/03/01/07"));
    ASSERT_TRUE(hour);
    EXPECT_TRUE(PersistentStorageToJSONUtf8(hour, false).contains("\"DatabaseID\":\"1\""))
        << PersistentStorageToJSONUtf8(hour, true).toStdString();
    // The backend goes first, while the factory given to its instance still exists. The factory is
    // local to this test and ends before fInstance, which belongs to the fixture.
    backend = nullptr;
    factory.ReleaseInstance();
}

TEST_P(SchemaUpgrade16Test, TemplatesThatCannotBeConvertedStopTheUpgrade)
{
    try {
        // Called without options, so there is nothing to turn the old template rows into XML. The
        // upgrade must stop at its first step, and the checks below show version 16 and both
        // template items still in place.
        UpgradeDatabase(Connection(), fDB->ServerType);
        ADD_FAILURE() << "the upgrade succeeded";
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral("Error upgrading to version 17: The hour templates of this database "
                           "cannot be converted"));
    }
    EXPECT_EQ(GetSchemaVersion(Connection()), 16);
    EXPECT_EQ(Value(Connection(), QStringLiteral("SELECT COUNT(*) FROM templateitems")),
        QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgrade16Test, testing::Values("SQLite", "PG"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
