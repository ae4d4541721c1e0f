// Setting up and upgrading the music database on SQLite, PostgreSQL and MariaDB, read back
// from each engine's own catalogue.

#include "SchemaTestDatabase.h"

#include "db/SchemaSetup.h"
#include "db/StationGroups.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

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

const QStringList kIndices = [] {
    QStringList t = QStringLiteral(
        "items_externalid items_artist items_title items_type items_xmltype "
        "items_storagefilename item_folders_folder item_attributes_itemname "
        "item_attributes_namevalue item_containercontent_subitem playlist_stationitemslot "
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

QString Value(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    return r->First() ? r->GetString(1) : QStringLiteral("<none>");
}

class SchemaSetupTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
    }
    SQLConnectionPtr Connection() const { return fDB->Connection; }
    std::unique_ptr<TSchemaTestDatabase> fDB;
};

TEST_P(SchemaSetupTest, SetupCreatesTheCurrentSchema)
{
    QStringList shown;
    SetupDatabase(Connection(), fDB->ServerType, [&](const QString& s) { shown.append(s); });
    EXPECT_EQ(fDB->Tables(), kTables);
    // MariaDB adds an index of its own for each reference.
    QStringList indices = fDB->Indices();
    if (fDB->ServerType == stMySQL)
        indices.removeIf([](const QString& i) { return !kIndices.contains(i); });
    EXPECT_EQ(indices, kIndices);
    EXPECT_EQ(GetSchemaVersion(Connection()), 25);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
            .match(
                Value(Connection(), QStringLiteral("SELECT value FROM config WHERE name='dbid'")))
            .hasMatch());
    EXPECT_EQ(Value(Connection(), QStringLiteral("SELECT name FROM stations")),
        QStringLiteral("Default"));
    EXPECT_EQ(shown, QStringList { QStringLiteral("Setup completed successfully.") });
    EXPECT_EQ(fDB->Columns(QStringLiteral("template_assignment")),
        QStringLiteral("station subplaylist condition weekday hour template")
            .split(QLatin1Char(' ')));

    // Generated keys, references and the defaults the backend relies on.
    ExecSQLText(Connection(),
        QStringLiteral("INSERT INTO templates (name) VALUES ('Hour');"
                       "INSERT INTO template_assignment (station, weekday, hour, template) "
                       "VALUES (1, 0, 7, 1);"
                       "INSERT INTO auth_scopes (name) VALUES ('db');"));
    EXPECT_EQ(Value(Connection(),
                  QStringLiteral(
                      "SELECT {IIF (MySQL, `condition`, condition)} FROM template_assignment")),
        QStringLiteral("Default"));
    EXPECT_THROW(
        ExecSQLText(Connection(), QStringLiteral("INSERT INTO auth_scopes (name) VALUES ('db')")),
        ESQLError);

    // A second set-up fails on the first table and changes nothing.
    try {
        SetupDatabase(Connection(), fDB->ServerType);
        ADD_FAILURE() << "a second set-up succeeded";
    } catch (const EMessage& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("SQL Error: \"")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\". Query: \"CREATE TABLE config (")))
            << e.what();
    }
    EXPECT_EQ(
        Value(Connection(), QStringLiteral("SELECT COUNT(*) FROM stations")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaSetupTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace

namespace {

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
        if (IsSkipped())
            return;
        ExecSQLText(Connection(),
            ReadData(QStringLiteral("schema_23_%1.sql").arg(SQLDialectName(fDB->ServerType))));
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
    if (fDB->ServerType == stSQLite) // the column some version-23 databases still have
        ExecSQLText(Connection(), QStringLiteral("ALTER TABLE playlist ADD starttime DATETIME"));
    TSchemaUpgradeOptions options;
    options.BackupFile = fDB->Folder() + QStringLiteral("/backup.qvdb");
    QStringList shown;
    UpgradeDatabase(
        Connection(), fDB->ServerType, options, [&](const QString& s) { shown.append(s); });
    EXPECT_EQ(shown,
        QStringList({ QStringLiteral("24"), QStringLiteral("25"),
            QStringLiteral("Upgrade completed successfully.") }));
    EXPECT_EQ(GetSchemaVersion(Connection()), 25);
    EXPECT_EQ(fDB->Tables(), kTables);
    EXPECT_TRUE(fDB->Indices().contains(QStringLiteral("auth_sessions_sid_idx")));
    EXPECT_EQ(Value(Connection(),
                  QStringLiteral("SELECT {IIF (MySQL, `condition`, condition)} FROM "
                                 "template_assignment WHERE hour=7 AND template=1")),
        QStringLiteral("Default"));
    EXPECT_EQ(Value(Connection(), QStringLiteral("SELECT state FROM playlist WHERE item=1")),
        QStringLiteral("played"));
    EXPECT_EQ(
        Value(Connection(), QStringLiteral("SELECT artist FROM items WHERE level_peak IS NULL")),
        QStringLiteral("Band"));
    // Added columns come last where the tables are altered in place.
    const QStringList playlist = fDB->Columns(QStringLiteral("playlist"));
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
        EXPECT_EQ(GetSchemaVersion(backup), 23);
        // The backup is never overwritten: a second one refuses to start.
        ExecSQLText(Connection(),
            QStringLiteral("UPDATE config SET value='23' WHERE name='schemaversion'"));
        EXPECT_ANY_THROW(UpgradeDatabase(Connection(), fDB->ServerType, options));
        EXPECT_EQ(GetSchemaVersion(backup), 23);
    }
}

TEST_P(SchemaUpgradeTest, AFailedVersionLeavesTheOneBefore)
{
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
        EXPECT_FALSE(fDB->Tables().contains(QStringLiteral("auth_scopes")));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaUpgradeTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace

namespace {

// Version 22: artist groups in a table of their own, the play start in the playlist.
class SchemaUpgrade22Test : public SchemaSetupTest { };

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
