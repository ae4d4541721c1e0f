// The music database in scripts run by the scripting module of a real central instance
// whose database list holds a connection to a SQLite music library made by the test and,
// after it, a database of another kind: DB hands the connection out as IDBConnection, its
// access lists the stations and answers as the signed-in user, the types' constants are
// plain integers, the database's failures reach the script's handlers as their own
// classes, a database of another kind fails as an interface cast, and a connection's
// secrets stay with the program.

#include "scripting/ScriptSlotTable.h"
#include "scripting/ScriptingModule.h"

#include "StandInDatabase.h"
#include "../db/SQLMusicDatabases.h"

#include "app/InstanceFixture.h"
#include "core/Exception.h"
#include "core/ModuleListIntf.h"
#include "support/QtPrinters.h"

#include "db/BaseSQLDBConnection.h"
#include "db/DBAccessIntf.h"
#include "db/DBConnectionIntf.h"
#include "db/SQLDBConnectionIntf.h"

#include <QRegularExpression>

namespace {

class DBLiteScriptPluginTest : public instancetest::TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        CreateInstance({ &TScriptingModule::ClassInfo() }, rmOther);
        fInstance->Initialize();
        fModule = Supports<IScriptingModule>(
            fInstance->GetModules()->Find(IScriptingModule::IID, true));
        ASSERT_TRUE(fModule);
        fLibrary.Setup(QStringLiteral("s3cret-pw"));
        fConnection = fLibrary.Configured(Ref<IInstanceData>(fInstance.get()), "s3cret-pw");
        fInstance->GetDatabases()->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
        fInstance->GetDatabases()->Add(
            Ref<IInterface>(static_cast<IDatabase*>(NewObject<scripttest::TStandInDatabase>(
                Ref<IInstanceData>(fInstance.get()), QStringLiteral("foreign")))));
    }
    void TearDown() override
    {
        fModule = nullptr;
        fConnection = nullptr;
        TInstanceFixture::TearDown();
    }
    // Runs the script text; the error it raised, or empty.
    QString Run(const QString& iText)
    {
        testsupport::WriteFileBytes(fDir.File("db.qvs"), iText.toUtf8());
        try {
            fModule->RunScript(QStringLiteral("db.qvs"), QString(), {});
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    testsupport::TempDir fFiles;
    TSQLMusicDatabase fLibrary { QStringLiteral("SQLite"), fFiles.Path() };
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<IScriptingModule> fModule;
};

TEST_F(DBLiteScriptPluginTest, DBHandsOutTheConnectionWhoseAccessListsTheStations)
{
    ASSERT_EQ(Run(QStringLiteral(
                  "var c: IDBConnection; a: IDBAccess; s: TDBStationInfoArray; i: integer;\n"
                  "begin\n"
                  "  c := DB(0);\n"
                  "  a := c.CreateAccess(false);\n"
                  "  s := a.GetStations;\n"
                  "  for i := 0 to Length(s) - 1 do SystemLog('station ' + s[i].Name);\n"
                  "  SystemLog('id ' + a.GetDatabaseID + ' ' + c.GetDatabaseID);\n"
                  "  SystemLog('level ' + IntToStr(Ord(a.GetPermissions.GetUserLevel)));\n"
                  "  if c is ILocalSQLDBConnection then\n"
                  "    SystemLog('file ' + (c as ILocalSQLDBConnection).GetFilename);\n"
                  "  SystemLog('masks ' + IntToStr(AllDBGeneralPermissions) + ' ' +\n"
                  "    IntToStr(NetworkSQLServerTypes) + ' ' + IntToStr(DefaultDBOptions));\n"
                  "  if DB_ADMIN_PASSWORD = '' then SystemLog('no built-in password');\n"
                  "end.")),
        QString());
    const QString id = fLibrary.DatabaseID();
    ASSERT_FALSE(id.isEmpty());
    const QStringList log = LogOf(lcInfo);
    EXPECT_FALSE(log.filter(QRegularExpression(QStringLiteral("^station "))).isEmpty())
        << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("id %1 %1").arg(id))) << log.join('\n').toStdString();
    // Signed in as the configured administrator.
    EXPECT_TRUE(log.contains(QStringLiteral("level 6"))) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("file ") + fLibrary.Database));
    EXPECT_TRUE(log.contains(QStringLiteral("masks 1 7 15")));
    EXPECT_TRUE(log.contains(QStringLiteral("no built-in password")));
}

TEST_F(DBLiteScriptPluginTest, ADatabaseOfAnotherKindFailsAsAnInterfaceCast)
{
    const QString error
        = Run(QStringLiteral("var c: IDBConnection; begin c := DB(1); if c = nil then "
                             "SystemLog('nil'); SystemLog('reached'); end."));
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot cast an interface"))) << error.toStdString();
    EXPECT_TRUE(LogOf(lcInfo).filter(QStringLiteral("reached")).isEmpty());
    EXPECT_TRUE(LogOf(lcInfo).filter(QStringLiteral("nil")).isEmpty());
    EXPECT_TRUE(Run(QStringLiteral("begin DB(2); end.")).contains(QStringLiteral("out of bounds")));
}

// The connection's password and token, and its sign-in data with them, are declared in their
// slots (later slots keep their places) but never handed to a script.
TEST_F(DBLiteScriptPluginTest, AConnectionsSecretsAreNotHandedToScripts)
{
    for (const char* call :
        { "DB(0).GetAuthPassword", "DB(0).GetAuthToken", "DB(0).GetDefaultAuthData.Password" }) {
        SCOPED_TRACE(call);
        const QString error = Run(
            QStringLiteral("begin SystemLog('got ' + %1); end.").arg(QString::fromLatin1(call)));
        EXPECT_TRUE(error.contains(QStringLiteral("cannot be called from scripts")))
            << error.toStdString();
    }
    EXPECT_TRUE(LogOf(lcInfo).filter(QStringLiteral("s3cret-pw")).isEmpty());
    // The slot after them still reaches its own method.
    EXPECT_EQ(Run(QStringLiteral("begin SystemLog('hours ' + "
                                 "IntToStr(DB(0).GetPlaylistCacheHours)); end.")),
        QString());
    EXPECT_TRUE(LogOf(lcInfo).contains(QStringLiteral("hours 0")));
}

// The database's failures reach a script's handler as the program's own classes, and a
// handler of Exception takes them too.
TEST_F(DBLiteScriptPluginTest, TheDatabasesFailuresReachTheScriptAsTheirOwnClasses)
{
    const QString upload = fFiles.File(QStringLiteral("x.mp3"));
    testsupport::WriteFileBytes(upload, QByteArray(64, 'x'));
    EXPECT_EQ(
        Run(QStringLiteral("var a: IDBAccess;\n"
                           "begin\n"
                           "  a := DB(0).CreateAccess(false);\n"
                           "  try\n"
                           "    a.UploadFile('%1', nil, '99', 'x.mp3', '', '', opRename, nil);\n"
                           "  except\n"
                           "    on E: EStorageNotFound do SystemLog('storage: ' + E.Message);\n"
                           "    on E: Exception do SystemLog('other: ' + E.Message);\n"
                           "  end;\n"
                           "end.")
                .arg(upload)),
        QString());
    const QStringList log = LogOf(lcInfo);
    EXPECT_FALSE(log.filter(QStringLiteral("storage: ")).isEmpty()) << log.join('\n').toStdString();
}

// The access and the connections as scripts declare them: every method in the slot of the
// native one, so that a call compiled for a slot reaches that method.
TEST_F(DBLiteScriptPluginTest, TheAccessAndConnectionsDeclareTheirMethodsInSlotOrder)
{
    ASSERT_EQ(Run(QStringLiteral("begin DB(0); end.")), QString());
    const auto names = [](const TGUID& iIID) {
        QStringList result;
        const TScriptTableBase* table = scripttables::Find(scripttables::GuidText(iIID));
        if (table)
            for (const std::string& declaration : table->Declarations())
                result << QString::fromStdString(declaration).section(u' ', 1, 1).remove(u'(');
        return result;
    };
    EXPECT_EQ(names(IDBAccess::IID).join(u' '),
        QStringLiteral(
            "CreateBackend GetBackend ProcessRequest ProcessRequestForStation GetDatabaseCaption "
            "GetDatabaseID GetDatabaseUniqueID GetDefaultStation GetInboxFolder GetStations "
            "GetStorages GetStandardAttributes GetPlaylistStandardAttributes GetSubPlaylists "
            "GetPermissions GetOptions GetFirstDayOfWeek AdjustSingleFilenameForward "
            "AdjustSingleFilenameBackward TranslateFilenamesForward TranslateFilenamesBackwards "
            "DeserializePlaylistItem GetStorageLocation ReverseLookup GetAllConfigValues "
            "GetConfigValue SetConfigValue GetAllStationConfigValues GetStationConfigValue "
            "SetStationConfigValue GetPlaylistItemDataMulti GetPlaylistItemDataAll "
            "CreatePlaylistItem CreatePlaylistItemMulti CreatePlaylistItemAll AddPlaylistItem "
            "UpdatePlaylistItem UpdatePlaylistItems DeletePlaylistItem GetPlaylist "
            "GetPlaylistVersionInfo SavePlaylistEx SavePlaylist GetPlaylistAttributes "
            "SavePlaylistAttributes GetFolders CreateFolder GetFolderContent AddItemToFolder "
            "MoveItemToFolder DeleteAllItemsFromFolder GeneratePlaylist ImportFile UploadFile "
            "UploadFileFromStream DeleteFile GetFileDate LookupByID LookupByInternalID "
            "LookupByExternalID LookupByFilename"));
    // The connection's own slots follow the database's.
    const QStringList connection = names(IDBConnection::IID);
    const QStringList database = names(IDatabase::IID);
    ASSERT_GT(connection.size(), database.size());
    EXPECT_EQ(connection.mid(0, database.size()), database);
    EXPECT_EQ(connection.mid(database.size()).join(u' '),
        QStringLiteral(
            "GetDatabaseID SetDatabaseID GetDefaultStation SetDefaultStation GetInboxFolder "
            "SetInboxFolder GetOptions SetOptions GetAuthMethod SetAuthMethod GetAuthUser "
            "SetAuthUser GetAuthPassword SetAuthPassword GetAuthToken SetAuthToken "
            "GetPlaylistCacheHours SetPlaylistCacheHours GetPlaylistCacheInterval "
            "SetPlaylistCacheInterval GetDefaultAuthData CreateAuthClient CreateAccess "
            "CreateOrReuseAccess CreateAccessWithAuthentication GetOverrideLocations "
            "SetOverrideLocations GetBackupLocations SetBackupLocations GetCacheLocations "
            "SetCacheLocations ConnectSync"));
    EXPECT_EQ(names(ILocalSQLDBConnection::IID).mid(connection.size()).join(u' '),
        QStringLiteral(
            "CreateSQLConnection GetFilename SetFilename GetSynchronousMode SetSynchronousMode"));
}

} // namespace
