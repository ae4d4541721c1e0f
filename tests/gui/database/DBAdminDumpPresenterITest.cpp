// What "Clone Database" hands to the database copy, without widgets, on a SQLite music
// library made by the test: copies into a new ".qvdb" file and into an empty PostgreSQL
// database of the fixtures hold every table's rows, less the play history and playlists
// before their limits when these are asked for; the offered ID is used only when asked; a
// local target without a file name and a user below the administrator's level are refused
// before anything is written.

#include "DBLibraryGuiTest.h"

#include "gui/database/dialogs/DBAdminDumpPresenter.h"

#include "db/DatabaseCopy.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TDateTime At(int iYear, int iMonth, int iDay, int iHour)
{
    return DateTimeFromQDateTime(QDateTime(QDate(iYear, iMonth, iDay), QTime(iHour, 0)));
}

qint64 Count(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    const SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    return r->First() ? r->GetValue(1).toLongLong() : -1;
}

const char* const kTables[] = { "config", "stations", "folders", "storages", "items",
    "item_folders", "item_icons", "playlist", "playlist_info", "auth_users", "auth_scopes" };

class DBAdminDumpPresenterITest : public DBLibraryTest,
                                  public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        DBLibraryTest::SetUp();
        if (IsSkipped())
            return;
        NewTarget();
        if (!fTarget->SkipReason.isEmpty())
            GTEST_SKIP() << fTarget->SkipReason.toStdString();
        const QString folder = fAccess->CreateFolder(QStringLiteral("Music"), QString());
        for (const char* title : { "One", "Two", "Three" })
            AddItem(QString::fromLatin1(title), 180, folder);
        const SQLConnectionPtr c = fDB->Connect();
        for (const TDateTime start :
            { At(2026, 2, 27, 8), At(2026, 2, 28, 23), At(2026, 3, 1, 0), At(2026, 3, 2, 10) }) {
            const SQLStatementPtr log = c->PrepareStatement(QStringLiteral(
                "INSERT INTO playlistlog (starttime, station, item, duration) VALUES (:s, 1, 1, "
                "180)"));
            log->SetTimestampByName(QStringLiteral("s"), start);
            log->ExecuteUpdatePrepared();
            const SQLStatementPtr hour = c->PrepareStatement(QStringLiteral(
                "INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES (1, 0, :s, 0, "
                "1)"));
            hour->SetTimestampByName(QStringLiteral("s"), start);
            hour->ExecuteUpdatePrepared();
        }
    }
    // A new empty target: a file name not used yet, or a new database on the server.
    void NewTarget()
    {
        fTarget = std::make_unique<TSQLMusicDatabase>(QString::fromLatin1(GetParam()), fDir.Path(),
            QStringLiteral("copy%1.qvdb").arg(++fTargets));
    }
    // The presenter's target: the file, or the server database of the fixtures.
    void Aim(TDBAdminDumpPresenter& ioDump) const
    {
        ioDump.Local = fTarget->ServerType == stSQLite;
        ioDump.FileName = fTarget->Database;
        ioDump.ServerType = fTarget->ServerType;
        ioDump.Host = fTarget->Host;
        ioDump.Database = fTarget->Database;
        ioDump.User = fTarget->User;
        ioDump.Password = fTarget->Password;
        // The port travels with the options: the dialog has no field of its own for it.
        ioDump.ExtraOptions = QStringLiteral("Port=%1;").arg(fTarget->Port);
        if (ioDump.Local)
            ioDump.ExtraOptions.clear();
    }
    std::unique_ptr<TSQLMusicDatabase> fTarget;
    int fTargets = 0;
};

TEST_P(DBAdminDumpPresenterITest, CopiesEveryRowOrFromTheLimitsOn)
{
    const SQLConnectionPtr from = fDB->Connect();
    const QString sourceID = fDB->DatabaseID();
    struct TCase {
        const char* Name;
        bool LimitHistory;
        bool IncludePlaylists;
        bool ChangeID;
        qint64 History;
        qint64 Playlist;
    } cases[] = {
        { "everything", false, true, false, 4, 4 },
        { "history from 1 March, no playlists, a new ID", true, false, true, 2, 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NewTarget();
        TDBAdminDumpPresenter dump(fAccess, At(2026, 3, 31, 0));
        Aim(dump);
        EXPECT_EQ(dump.HistoryLimit, At(2026, 3, 1, 0));
        dump.LimitHistory = c.LimitHistory;
        dump.IncludePlaylists = c.IncludePlaylists;
        dump.ChangeDatabaseID = c.ChangeID;
        ASSERT_TRUE(dump.Problem().isEmpty());
        dump.Run({});
        const SQLConnectionPtr to = fTarget->Connect();
        for (const char* table : kTables) {
            if (!c.IncludePlaylists && QLatin1String(table).startsWith(QLatin1String("playlist")))
                continue;
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table);
            EXPECT_EQ(Count(to, sql), Count(from, sql)) << table;
        }
        EXPECT_EQ(Count(to, QStringLiteral("SELECT COUNT(*) FROM playlistlog")), c.History);
        EXPECT_EQ(Count(to, QStringLiteral("SELECT COUNT(*) FROM playlist")), c.Playlist);
        const SQLResultSetPtr id
            = to->PrepareStatement(QStringLiteral("SELECT value FROM config WHERE name = 'dbid'"))
                  ->ExecuteQueryPrepared();
        ASSERT_TRUE(id->First());
        EXPECT_EQ(id->GetString(1), c.ChangeID ? dump.DatabaseID : sourceID);
        EXPECT_NE(dump.DatabaseID, sourceID);
    }
}

TEST_P(DBAdminDumpPresenterITest, RefusesWithoutAFileOrBelowTheAdministrator)
{
    TDBAdminDumpPresenter noFile(fAccess, At(2026, 3, 31, 0));
    EXPECT_EQ(noFile.Problem(), QStringLiteral("Please select an output file first."));
    EXPECT_THROW(noFile.Run({}), Exception);

    const Ref<IDBAccess> manager = SignedIn(ulManager);
    EXPECT_TRUE(TDBAdminDumpPresenter::Permitted(fAccess));
    EXPECT_FALSE(TDBAdminDumpPresenter::Permitted(manager));
    TDBAdminDumpPresenter dump(manager, At(2026, 3, 31, 0));
    Aim(dump);
    EXPECT_THROW(dump.Run({}), Exception);
    // The copy itself refuses too, whoever calls it.
    EXPECT_THROW(CloneDatabase(manager, dump.Target(), dump.Options(), {}), Exception);
    if (fTarget->ServerType == stSQLite)
        EXPECT_FALSE(QFileInfo::exists(fTarget->Database));
    else
        EXPECT_EQ(Count(fTarget->Connect(),
                      QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                     "table_schema = 'public'")),
            0);
}

INSTANTIATE_TEST_SUITE_P(Targets, DBAdminDumpPresenterITest, ::testing::Values("SQLite", "PG"),
    [](const ::testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
