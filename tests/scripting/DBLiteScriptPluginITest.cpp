// The music database in scripts run by the scripting module of a real central instance
// whose database list holds a connection to a SQLite music library made by the test and,
// after it, a database of another kind: DB hands the connection out as IDBConnection, its
// access lists the stations and answers as the signed-in user, the types' constants are
// plain integers, the database's failures reach the script's handlers as their own
// classes, a database of another kind fails as an interface cast, and a connection's
// secrets stay with the program. Scripts read the stored hour and music templates with
// their positions and blocks, export the library with an exporter and import the file back
// with an importer, and load and set import settings, all made through the factory with the
// classes the program registers.

#include "scripting/ScriptSlotTable.h"
#include "scripting/ScriptingModule.h"

#include "StandInDatabase.h"
#include "../db/SQLMusicDatabases.h"

#include "app/InstanceFixture.h"
#include "core/Exception.h"
#include "core/ModuleListIntf.h"
#include "support/QtPrinters.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "app/DBConnectionIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/DBImporterFolder.h"
#include "db/intf/SQLDBConnectionIntf.h"
#include "db/transfer/DBLibraryExporterIntf.h"
#include "db/transfer/DBLibraryImporterIntf.h"
#include "db/transfer/DBLibraryTransferClasses.h"

#include "scheduler/actions/DBGeneratePlaylistsAction.h"
#include "scheduler/actions/SchedulerActionClasses.h"
#include "scheduler/model/DBMusicTemplateIntf.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/ConfigObjectIntf.h"
#include "core/FactoryIntf.h"
#include "core/ListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateObjectIntf.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The method names of the interface's slots as scripts declare them, in slot order.
QStringList DeclaredNames(const TGUID& iIID)
{
    QStringList result;
    // An interface without a table gives an empty list, not a failure. Callers that compare only
    // the leading part of two lists must therefore check first that the lists are not empty.
    if (const TScriptTableBase* table = scripttables::Find(scripttables::GuidText(iIID)))
        for (const std::string& declaration : table->Declarations())
            result << QString::fromStdString(declaration).section(u' ', 1, 1).remove(u'(');
    return result;
}

class DBLiteScriptPluginTest : public instancetest::TInstanceFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since CreateInstance and fInstance come from
        // it.
        TInstanceFixture::SetUp();
        CreateInstance({ &TScriptingModule::ClassInfo() }, rmOther);
        fInstance->Initialize();
        fModule = Supports<IScriptingModule>(
            fInstance->GetModules()->Find(IScriptingModule::IID, true));
        // A fatal failure here ends SetUp and keeps the test body from running, so the tests use
        // fModule without checking it again.
        ASSERT_TRUE(fModule);
        // The database's classes, as the program registers them.
        const Ref<IFactory> factory = fInstance->GetFactory();
        // Scripts and the Create helper ask the factory for classes by class ID or interface, so
        // the registrations must be done before a test creates its first object.
        RegisterPlaylistItemClasses(factory);
        RegisterTemplateItemClasses(factory);
        RegisterMusicTemplateClasses(factory);
        RegisterDBLibraryTransferClasses(*factory);
        RegisterDBImporterClasses(*factory);
        RegisterSchedulerActionClasses(*factory);
        // The library's storage points to this folder; the file import test later expects its
        // result below it.
        ASSERT_TRUE(QDir().mkpath(fFiles.File(QStringLiteral("music"))));
        // The password given to the library here has to be the one the connection is configured
        // with in the next step. The secrets test looks for this same text in the log.
        fLibrary.Setup(QStringLiteral("s3cret-pw"), fFiles.File(QStringLiteral("music")));
        fConnection = fLibrary.Configured(Ref<IInstanceData>(fInstance.get()), "s3cret-pw");
        fInstance->GetDatabases()->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
        fInstance->GetDatabases()->Add(
            Ref<IInterface>(static_cast<IDatabase*>(NewObject<scripttest::TStandInDatabase>(
                Ref<IInstanceData>(fInstance.get()), QStringLiteral("foreign")))));
    }
    void TearDown() override
    {
        // The test's own references to the module and the connection are dropped before the base
        // fixture takes its turn, so they do not outlive its teardown.
        fModule = nullptr;
        fConnection = nullptr;
        TInstanceFixture::TearDown();
    }
    // Runs the script text; the error it raised, or empty.
    QString Run(const QString& iText)
    {
        // The script is written under one fixed name, so a second Run in the same test replaces
        // the first text. The log is not cleared here; lines of earlier runs in that test stay in
        // it.
        testsupport::WriteFileBytes(fDir.File("db.qvs"), iText.toUtf8());
        try {
            fModule->RunScript(QStringLiteral("db.qvs"), QString(), {});
        } catch (const Exception& e) {
            // Only the program's Exception becomes a text; an exception of another type would
            // leave Run and fail the test. An empty result therefore means that the script ran to
            // its end or handled its errors itself.
            return e.Message();
        }
        return {};
    }

    // Each call makes another access on the same connection, so a test can look at stored data
    // apart from the access its script used.
    Ref<IDBAccess> Access() { return fConnection->CreateAccess(false); }
    template <class T> Ref<T> Create(const TGUID& iKind, const char* iClassID)
    {
        // The class ID selects the class within the kind, and Supports then asks the object for
        // interface T. Tests can so ask for a narrower interface than iKind, such as
        // IRandomDBTemplateItem from the kind IDBTemplateItem.
        return Supports<T>(
            fInstance->GetFactory()->CreateObjectByClassID(iKind, QString::fromLatin1(iClassID)));
    }
    // Stores the template of that kind ("hour", "music"); its ID.
    QString PostTemplate(const char* iKind, const Ref<ISerializable>& iTemplate)
    {
        // Goes through the same request interface the scripts later read from: the template is
        // saved to its serialized form, posted, and the answer's ID field is returned. An answer
        // without that field gives an empty text, which the callers assert against before they
        // build a script with it.
        return Access()
            ->ProcessRequest(QStringLiteral("POST"),
                QStringLiteral("/templates/%1/items").arg(QLatin1String(iKind)), {},
                iTemplate->Save(0), nullptr)
            ->AsObject()
            ->FindString(QStringLiteral("ID"), QString());
    }
    QString LogText() { return LogOf(lcInfo).join(u'\n'); }

    // Must stay declared before fLibrary, whose initializer takes its path: members are built in
    // the order of their declaration. Destruction runs the other way, so the folder outlasts the
    // library in it.
    testsupport::TempDir fFiles;
    TSQLMusicDatabase fLibrary { QStringLiteral("SQLite"), fFiles.Path() };
    // Kept as the concrete connection class so that Access can call CreateAccess on it directly;
    // the instance's database list gets the same object as an IDatabase.
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<IScriptingModule> fModule;
};

TEST_F(DBLiteScriptPluginTest, DBHandsOutTheConnectionWhoseAccessListsTheStations)
{
    // The file line is written only if the interface test in the script succeeds, so a connection
    // that is not taken for a local one shows up as a missing line. The three masks go into
    // IntToStr without Ord, which works only if scripts see them as integers.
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
    // With an empty ID the comparison below would look for a line holding no ID at all, so the
    // test stops here instead.
    ASSERT_FALSE(id.isEmpty());
    const QStringList log = LogOf(lcInfo);
    // The caret ties the filter to the start of the line, so the word inside another message does
    // not count. One station is enough; neither names nor numbers are compared.
    EXPECT_FALSE(log.filter(QRegularExpression(QStringLiteral("^station "))).isEmpty())
        << log.join('\n').toStdString();
    // One arg call fills both places, so the access and the connection must report the same ID,
    // and it must be the library's.
    EXPECT_TRUE(log.contains(QStringLiteral("id %1 %1").arg(id))) << log.join('\n').toStdString();
    // Signed in as the configured administrator.
    EXPECT_TRUE(log.contains(QStringLiteral("level 6"))) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("file ") + fLibrary.Database));
    // Two of the values are runs of low bits: 7 has bits 0 to 2 set and 15 has bits 0 to 3.
    EXPECT_TRUE(log.contains(QStringLiteral("masks 1 7 15")));
    EXPECT_TRUE(log.contains(QStringLiteral("no built-in password")));
}

TEST_F(DBLiteScriptPluginTest, ADatabaseOfAnotherKindFailsAsAnInterfaceCast)
{
    const QString error
        = Run(QStringLiteral("var c: IDBConnection; begin c := DB(1); if c = nil then "
                             "SystemLog('nil'); SystemLog('reached'); end."));
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot cast an interface"))) << error.toStdString();
    // Neither line may appear: the failure has to come from the assignment itself, before the
    // script can look at c.
    EXPECT_TRUE(LogOf(lcInfo).filter(QStringLiteral("reached")).isEmpty());
    EXPECT_TRUE(LogOf(lcInfo).filter(QStringLiteral("nil")).isEmpty());
    // The list holds two databases, so index 2 is the first one past its end and fails with a
    // different message from the cast.
    EXPECT_TRUE(Run(QStringLiteral("begin DB(2); end.")).contains(QStringLiteral("out of bounds")));
}

// The connection's password and token, and its sign-in data with them, are declared in their
// slots (later slots keep their places) but never handed to a script.
TEST_F(DBLiteScriptPluginTest, AConnectionsSecretsAreNotHandedToScripts)
{
    // The third call reaches the password by way of the sign-in data, which must be refused just
    // like the direct getter.
    for (const char* call :
        { "DB(0).GetAuthPassword", "DB(0).GetAuthToken", "DB(0).GetDefaultAuthData.Password" }) {
        SCOPED_TRACE(call);
        // The call's value would be joined to the text before SystemLog runs, so a refused call
        // leaves no "got" line.
        const QString error = Run(
            QStringLiteral("begin SystemLog('got ' + %1); end.").arg(QString::fromLatin1(call)));
        EXPECT_TRUE(error.contains(QStringLiteral("cannot be called from scripts")))
            << error.toStdString();
    }
    // The whole information log is searched for the password that SetUp gave the connection,
    // whatever line it might stand in.
    EXPECT_TRUE(LogOf(lcInfo).filter(QStringLiteral("s3cret-pw")).isEmpty());
    // The slot after them still reaches its own method.
    EXPECT_EQ(Run(QStringLiteral("begin SystemLog('hours ' + "
                                 "IntToStr(DB(0).GetPlaylistCacheHours)); end.")),
        QString());
    // GetPlaylistCacheHours comes after the password and token methods in the declared order. Were
    // a refused method left out of the table instead of keeping its slot, this call would land on
    // another method.
    EXPECT_TRUE(LogOf(lcInfo).contains(QStringLiteral("hours 0")));
}

// The database's failures reach a script's handler as the program's own classes, and a
// handler of Exception takes them too.
TEST_F(DBLiteScriptPluginTest, TheDatabasesFailuresReachTheScriptAsTheirOwnClasses)
{
    const QString upload = fFiles.File(QStringLiteral("x.mp3"));
    // The file exists and has content, so a missing source cannot be the cause of the failure;
    // what is left is the storage ID 99.
    testsupport::WriteFileBytes(upload, QByteArray(64, 'x'));
    // The handlers are tried in their order, so the specific class has to stand before Exception.
    // If the failure came as another class, the second handler would take it and log "other: "
    // instead. Either way the script ends normally, which is why the result is empty.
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
    // Only the start of the line is looked for, since the wording of the message is not what this
    // test is about.
    EXPECT_FALSE(log.filter(QStringLiteral("storage: ")).isEmpty()) << log.join('\n').toStdString();
}

// The access and the connections as scripts declare them: every method in the slot of the
// native one, so that a call compiled for a slot reaches that method.
TEST_F(DBLiteScriptPluginTest, TheAccessAndConnectionsDeclareTheirMethodsInSlotOrder)
{
    // Stops the test if a script cannot even call DB, before any table is compared.
    ASSERT_EQ(Run(QStringLiteral("begin DB(0); end.")), QString());
    // The names are joined to one text, so a method that is missing, added, renamed or swapped
    // with its neighbour fails the comparison. A new native method needs its name here at the same
    // position.
    EXPECT_EQ(DeclaredNames(IDBAccess::IID).join(u' '),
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
    const QStringList connection = DeclaredNames(IDBConnection::IID);
    const QStringList database = DeclaredNames(IDatabase::IID);
    // A missing connection table would give an empty list; this check rejects that, and also a
    // connection that declares no methods beyond those of the database.
    ASSERT_GT(connection.size(), database.size());
    // A call through IDatabase and one through IDBConnection use the same slot numbers for the
    // shared methods, so the parent's names must come first and in the same order.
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
    // The first connection.size() names are skipped and just the five of the local connection are
    // compared. Its slots start where those of IDBConnection end.
    EXPECT_EQ(DeclaredNames(ILocalSQLDBConnection::IID).mid(connection.size()).join(u' '),
        QStringLiteral(
            "CreateSQLConnection GetFilename SetFilename GetSynchronousMode SetSynchronousMode"));
}

// A stored hour template read by a script: its positions as their own kinds, their
// fields and the calculated timing; a cast to a kind the position is not fails as an
// interface cast does.
TEST_F(DBLiteScriptPluginTest, AScriptReadsAStoredHourTemplateAndItsPositions)
{
    // The template is built natively and stored, so the script has to get all it logs from the
    // database and not from these objects.
    const Ref<IDBTemplate> hour = Create<IDBTemplate>(IDBTemplate::IID, "TDBTemplate");
    ASSERT_TRUE(hour);
    hour->SetName(QStringLiteral("Morning"));
    const auto random = Create<IRandomDBTemplateItem>(IDBTemplateItem::IID, "Random");
    random->SetFolder(QStringLiteral("7"));
    // This duration and the 600 of the music block add up to the start of the third position, 840,
    // which the script reads as its calculated offset.
    random->SetDuration(240);
    // The script reads the attribute by index and gets name and value as one text, "Genre=Rock".
    random->GetAttributes()->SetValue(QStringLiteral("Genre"), QStringLiteral("Rock"));
    const auto music = Create<IMusicBlockDBTemplateItem>(IDBTemplateItem::IID, "MusicBlock");
    music->SetBlock(3);
    music->SetDuration(600);
    const auto dummy = Create<IDummyDBTemplateItem>(IDBTemplateItem::IID, "Dummy");
    dummy->SetItemTitle(QStringLiteral("News"));
    // The order of adding sets the indexes the script uses: 0 is the random position, 1 the music
    // block and 2 the dummy.
    hour->Add(random);
    hour->Add(music);
    hour->Add(dummy);
    const QString id = PostTemplate("hour", hour);
    // The ID becomes part of the request path in the script, so an empty one would ask for
    // something else than this template.
    ASSERT_FALSE(id.isEmpty());

    // The variable r has the base interface but receives a cast to the derived one, and the block
    // number is read through IMusicDBTemplateItem although the position is a music block: parent
    // interfaces must work on the derived kinds. The last statement asks the random position for a
    // music interface, which it does not have, and is meant to end the script with an error.
    const QString error = Run(QStringLiteral(
        "var a: IDBAccess; t: IDBTemplate; r: IBaseRandomDBTemplateItem;\n"
        "begin\n"
        "  a := DB(0).CreateAccess(false);\n"
        "  t := Factory.CreateObject(StringToGUID(IID_IDBTemplate), 0) as IDBTemplate;\n"
        "  t.Load(a.ProcessRequest('GET', '/templates/hour/items/%1', nil, nil, nil));\n"
        "  SystemLog('template ' + t.GetName + ' ' + "
        "IntToStr(t.GetCount));\n"
        "  r := t.GetItem(0) as IRandomDBTemplateItem;\n"
        "  SystemLog('random ' + r.GetFolder + ' ' + r.GetAttributes.GetItem(0) + ' ' +\n"
        "    FloatToStr(r.GetDuration));\n"
        "  if t.GetItem(1) is IMusicBlockDBTemplateItem then\n"
        "    SystemLog('block ' + IntToStr((t.GetItem(1) as "
        "IMusicDBTemplateItem).GetBlock));\n"
        "  if not (t.GetItem(1) is IMusicFillDBTemplateItem) then SystemLog('no fill');\n"
        "  SystemLog('dummy ' + (t.GetItem(2) as IBaseDummyDBTemplateItem).GetItemTitle);\n"
        "  SystemLog('starts ' + "
        "FloatToStr(t.GetMetadata(2).GetCalculatedDuration(tidtOffset)));\n"
        "  SystemLog('cast ' + IntToStr((t.GetItem(0) as "
        "IMusicDBTemplateItem).GetBlock));\n"
        "end.")
                                  .arg(id));
    // Unlike most scripts here, this one has to fail. The lines checked below were logged before
    // the failing cast, so they are there in spite of the error.
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot cast an interface"))) << error.toStdString();
    const QStringList log = LogOf(lcInfo);
    for (const QString& line :
        { QStringLiteral("template Morning 3"), QStringLiteral("random 7 Genre=Rock 240"),
            QStringLiteral("block 3"), QStringLiteral("no fill"), QStringLiteral("dummy News"),
            // Behind the random position and the music block.
            QStringLiteral("starts 840") })
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << LogText().toStdString();
    // The cast fails while the argument is still being worked out, so SystemLog is not reached for
    // this line.
    EXPECT_TRUE(log.filter(QStringLiteral("cast ")).isEmpty());
}

// A stored music template read and changed by a script: a block's source and mode, its
// entry with the soft attribute filters as records, the transition rules; a block number
// out of range reaches the script's handler.
TEST_F(DBLiteScriptPluginTest, AScriptReadsAndChangesTheBlocksOfAMusicTemplate)
{
    // The kind is created by its interface and the number 0, not by a class ID; the script makes
    // its own objects in the same way.
    const auto musicTemplate = Supports<IDBMusicTemplate>(
        fInstance->GetFactory()->CreateObject(IDBMusicTemplate::IID, 0));
    ASSERT_TRUE(musicTemplate);
    musicTemplate->SetName(QStringLiteral("Hits"));
    // The block is changed in place: nothing hands it back to the template, yet the stored
    // template carries its settings. The script asks for the same number 2.
    const Ref<IDBMusicBlockConfig> block = musicTemplate->GetBlockConfig(2);
    // The script logs the ordinals of these enumerations: msHybrid comes out as 2 and mbmExact,
    // set next, as 1. Together with the single entry that makes "block 2 1 1".
    block->SetSource(msHybrid);
    block->SetMode(mbmExact);
    const auto entry = Supports<IDBMusicBlockConfigItem>(
        fInstance->GetFactory()->CreateObject(IDBMusicBlockConfigItem::IID, 0));
    entry->SetFolder(QStringLiteral("5"));
    // The 2 after the 1 is what the script reads as Penalty. In the value record, "i" is read as
    // Modifier and the last number, 50, as Weight.
    entry->SetSoftAttributeFilters({ TSoftAttributeFilter { QStringLiteral("Genre"), 1, 2,
        { TSoftAttributeFilterValue { QStringLiteral("Rock"), QStringLiteral("i"), 2, 50 } } } });
    // The block holds one entry after this, the item the script gets with index 0.
    block->Add(entry);
    const auto rule = Supports<IDBTransitionRule>(
        fInstance->GetFactory()->CreateObject(IDBTransitionRule::IID, 0));
    rule->SetItem1AttributeName(QStringLiteral("Tempo"));
    rule->SetMusicItemCount(2);
    // The rule goes into the list the template itself returns, so it is stored together with the
    // blocks.
    musicTemplate->GetTransitionRules()->Add(rule);
    const QString id = PostTemplate("music", musicTemplate);
    ASSERT_FALSE(id.isEmpty());

    // The script loads a second template from the database and works on that one. Its filter array
    // is a value of its own: setting the weight in f reaches the entry only through
    // SetSoftAttributeFilters, and the array is read again to show that 75 arrived. Nothing is
    // posted back, so the native entry made above keeps its weight of 50. Block 17 is refused with
    // an exception the script handles, so the run ends without an error.
    ASSERT_EQ(
        Run(QStringLiteral(
            "var m: IDBMusicTemplate; b: IDBMusicBlockConfig; e: IDBMusicBlockConfigItem;\n"
            "  f: TSoftAttributeFilterArray; r: IDBTransitionRule;\n"
            "begin\n"
            "  m := Factory.CreateObject(StringToGUID(IID_IDBMusicTemplate), 0) as "
            "IDBMusicTemplate;\n"
            "  m.Load(DB(0).CreateAccess(false).ProcessRequest('GET', "
            "'/templates/music/items/%1', nil, nil, nil));\n"
            "  b := m.GetBlockConfig(2);\n"
            "  SystemLog('block ' + IntToStr(Ord(b.GetSource)) + ' ' + IntToStr(Ord(b.GetMode)) + "
            "' ' + IntToStr(b.GetCount));\n"
            "  e := b.GetItem(0);\n"
            "  f := e.GetSoftAttributeFilters;\n"
            "  SystemLog('entry ' + e.GetFolder + ' ' + f[0].Name + ' ' + IntToStr(f[0].Penalty) + "
            "' ' + f[0].Values[0].Value + ' ' + f[0].Values[0].Modifier + ' ' + "
            "IntToStr(f[0].Values[0].Weight));\n"
            "  f[0].Values[0].Weight := 75;\n"
            "  e.SetSoftAttributeFilters(f);\n"
            "  f := e.GetSoftAttributeFilters;\n"
            "  SystemLog('weight ' + IntToStr(f[0].Values[0].Weight));\n"
            "  r := m.GetTransitionRules.GetItem(0);\n"
            "  SystemLog('rule ' + r.GetItem1AttributeName + ' ' + "
            "IntToStr(r.GetMusicItemCount));\n"
            "  try\n"
            "    m.GetBlockConfig(17);\n"
            "  except\n"
            "    on E: Exception do SystemLog('block 17 refused');\n"
            "  end;\n"
            "end.")
                .arg(id)),
        QString());
    const QStringList log = LogOf(lcInfo);
    // The entry line shows folder, filter name, penalty, value, modifier and weight in that order,
    // each taken from what was set natively before the template was stored.
    for (const char* line : { "block 2 1 1", "entry 5 Genre 2 Rock i 50", "weight 75",
             "rule Tempo 2", "block 17 refused" })
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line << "\n" << LogText().toStdString();
    // The script changed the entry the native template holds.
    EXPECT_EQ(entry->GetSoftAttributeFilters().at(0).Values.at(0).Weight, 50);
}

// The library exported by a script to a CSV file and the file imported back after an item
// changed: the importer reports the stored item with the file's title, and no new item.
TEST_F(DBLiteScriptPluginTest, AScriptExportsTheLibraryAndImportsTheFileBack)
{
    const Ref<IDBAccess> access = Access();
    const Ref<IPersistentObject> record = CreatePersistentObject();
    // The class name in the record decides which kind of item the factory builds. A dummy item
    // needs no audio file, so the library can be exported without one.
    record->SetString(QStringLiteral("Class"), QStringLiteral("Dummy"));
    const Ref<IPlaylistItem> item
        = fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(record);
    item->SetTitle(QStringLiteral("First Light"));
    item->SetArtist(QStringLiteral("The Band"));
    // The returned ID ties the steps together: the script looks the item up by it, and the
    // importer has to report the same one.
    const QString id = access->AddPlaylistItem(item, {});
    ASSERT_FALSE(id.isEmpty());
    const QString file = fFiles.File(QStringLiteral("library.csv"));

    // The order of the steps carries the test. The export writes "First Light" to the file; only
    // then is the stored item renamed, so file and library differ when the import runs. Exporter
    // and importer share the class ID 'CSV' and are told apart by the interface asked for. The
    // path is used twice, as the exporter's Filename setting and as the file to import.
    ASSERT_EQ(Run(QStringLiteral(
                  "var a: IDBAccess; ex: IDBLibraryExporter; im: IDBLibraryImporter;\n"
                  "  s: IStrings; i: IPlaylistItem; modified, added: IPlaylist;\n"
                  "begin\n"
                  "  a := DB(0).CreateAccess(false);\n"
                  "  ex := Factory.CreateObjectByClassID(StringToGUID(IID_IDBLibraryExporter), "
                  "'CSV') as IDBLibraryExporter;\n"
                  "  s := Factory.CreateStrings;\n"
                  "  s.AddValue('Filename', '%1');\n"
                  "  ex.ExportItems(a, a.GetPlaylistItemDataAll(false, nil), s, nil);\n"
                  "  i := a.LookupByID('%2');\n"
                  "  i.SetTitle('Renamed');\n"
                  "  a.UpdatePlaylistItem(i);\n"
                  "  im := Factory.CreateObjectByClassID(StringToGUID(IID_IDBLibraryImporter), "
                  "'CSV') as IDBLibraryImporter;\n"
                  "  modified := Factory.CreatePlaylist;\n"
                  "  added := Factory.CreatePlaylist;\n"
                  "  im.ImportFile(a, '%1', modified, added, nil);\n"
                  "  SystemLog('modified ' + IntToStr(modified.GetCount) + ' ' +\n"
                  "    modified.GetItem(0).GetDatabaseID + ' ' + modified.GetItem(0).GetTitle);\n"
                  "  SystemLog('new ' + IntToStr(added.GetCount));\n"
                  "end.")
                      .arg(file, id)),
        QString());
    const QStringList log = LogOf(lcInfo);
    // The item is recognized as the stored one by its ID, while its title is the file's "First
    // Light" and not the "Renamed" of the library.
    EXPECT_TRUE(log.contains(QStringLiteral("modified 1 %1 First Light").arg(id)))
        << LogText().toStdString();
    // An item the importer failed to recognize would be counted here instead of in the modified
    // list.
    EXPECT_TRUE(log.contains(QStringLiteral("new 0"))) << LogText().toStdString();
    // The import only reports: the library keeps the script's change.
    EXPECT_EQ(access->LookupByID(id)->GetTitle(), QStringLiteral("Renamed"));
}

// Import settings made by a script load the database's own, take the script's values, and
// refuse a sub-folder that leads out of its storage, keeping the one they had.
TEST_F(DBLiteScriptPluginTest, AScriptLoadsAndSetsImportSettings)
{
    const Ref<IDBAccess> access = Access();
    // These three values are written natively before the script runs, so what LoadForFolder finds
    // can only be the database's settings and not defaults of the new object.
    access->SetConfigValue(QStringLiteral("Import.Storage"), QStringLiteral("1"));
    access->SetConfigValue(QStringLiteral("Import.OverwritePolicy"), QStringLiteral("Skip"));
    access->SetConfigValue(QStringLiteral("Import.StorageSubfolder"), QStringLiteral("%artist%"));

    // The settings are loaded first and changed after, so the later values are seen to replace
    // loaded ones. The text has no arg call behind it, which leaves percent signs alone. The path
    // '../outside' climbs out of the storage and raises EInvalidRequest; the handler then logs the
    // sub-folder, which shows that the refused value did not replace the old one.
    ASSERT_EQ(Run(QStringLiteral(
                  "var a: IDBAccess; st: IDBImportSettings; s: TDBStationInfoArray;\n"
                  "begin\n"
                  "  a := DB(0).CreateAccess(false);\n"
                  "  s := a.GetStations;\n"
                  "  st := Factory.CreateObject(StringToGUID(IID_IDBImportSettings), 0) as "
                  "IDBImportSettings;\n"
                  "  st.LoadForFolder(a, s[0].ID, '');\n"
                  "  SystemLog('loaded ' + st.GetStorage + ' ' + st.GetStorageSubfolder + ' ' +\n"
                  "    IntToStr(Ord(st.GetOverwritePolicy)));\n"
                  "  st.SetOverwritePolicy(opReplace);\n"
                  "  st.SetTranscodeCondition(tcAlways);\n"
                  "  st.SetImportTasks([fitTags]);\n"
                  "  if st.GetImportTasks = [fitTags] then SystemLog('tasks set');\n"
                  "  try\n"
                  "    st.SetStorageSubfolder('../outside');\n"
                  "  except\n"
                  "    on E: EInvalidRequest do SystemLog('refused ' + st.GetStorageSubfolder);\n"
                  "  end;\n"
                  "  SystemLog('now ' + IntToStr(Ord(st.GetOverwritePolicy)) + ' ' +\n"
                  "    IntToStr(Ord(st.GetTranscodeCondition)));\n"
                  "end.")),
        QString());
    const QStringList log = LogOf(lcInfo);
    // The policy is logged as its ordinal: Skip was loaded as 2, and opReplace turns it into 1.
    // The 2 at the end of the last line is tcAlways. "refused %artist%" is the sub-folder from the
    // database, still in place.
    for (const char* line : { "loaded 1 %artist% 2", "tasks set", "refused %artist%", "now 1 2" })
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line << "\n" << LogText().toStdString();
}

// A file imported by a script with import settings of its own: into the storage's
// sub-folder they name, with their item type.
TEST_F(DBLiteScriptPluginTest, AScriptImportsAFileWithItsImportSettings)
{
    // The source lies beside the storage folder "music" and not in it, so a file that was merely
    // left where it was would fail the folder check at the end.
    const QString source = fFiles.File(QStringLiteral("Jingle One.mp3"));
    testsupport::WriteFileBytes(source, QByteArray(256, 'x'));
    // The source path is used twice, as the file to import and as the file of the item that
    // describes it. The settings name storage, sub-folder and item type explicitly and nothing is
    // loaded from the database, so the result follows from the script's values alone.
    ASSERT_EQ(Run(QStringLiteral(
                  "var a: IDBAccess; st: IDBImportSettings; s: TDBStorageInfoArray;\n"
                  "  f: IFilePlaylistItem;\n"
                  "begin\n"
                  "  a := DB(0).CreateAccess(false);\n"
                  "  s := a.GetStorages;\n"
                  "  st := Factory.CreateObject(StringToGUID(IID_IDBImportSettings), 0) as "
                  "IDBImportSettings;\n"
                  "  st.SetStorage(s[0].ID);\n"
                  "  st.SetStorageSubfolder('jingles');\n"
                  "  st.SetItemType(pitJingle);\n"
                  "  f := a.ImportFile('%1', Factory.CreateFilePlaylistItem('%1', []), "
                  "a.GetDefaultStation, '', '', st, nil);\n"
                  "  SystemLog('imported ' + f.GetDatabaseID);\n"
                  "end.")
                      .arg(source)),
        QString());
    // With a prefix given, LogOf returns the matching lines without it, so the entry is the bare
    // ID and can go straight into the lookup.
    const QStringList imported = LogOf(lcInfo, QStringLiteral("imported "));
    ASSERT_EQ(imported.size(), 1) << LogText().toStdString();
    // The item is read through a new access, so the check sees what was stored and not the object
    // the script held.
    const Ref<IPlaylistItem> stored = Access()->LookupByID(imported.at(0));
    // Both conditions must hold before AsFile is used below; a failed lookup ends the test here.
    ASSERT_TRUE(stored && stored->IsFile());
    EXPECT_EQ(stored->GetItemType(), pitJingle);
    // Only the folders are compared, as absolute paths. The library's storage is the "music"
    // folder from SetUp and the script named "jingles", so the file has to lie in music/jingles;
    // its name there is left open.
    EXPECT_EQ(QFileInfo(stored->AsFile()->GetFilename()).absolutePath(),
        QFileInfo(fFiles.File(QStringLiteral("music/jingles"))).absoluteFilePath());
}

// The interfaces of the templates, the transfer, the actions and the import settings as
// scripts declare them: after the parent's slots, each method in the slot of the native
// one; a kind without methods of its own has its parent's.
TEST_F(DBLiteScriptPluginTest, TheTemplateAndTransferInterfacesDeclareTheirMethodsInSlotOrder)
{
    // As in the test of the access and the connections, a script that calls DB has to run before
    // the tables are looked at.
    ASSERT_EQ(Run(QStringLiteral("begin DB(0); end.")), QString());
    struct TCase {
        TGUID IID;
        TGUID Parent;
        // The names the interface adds to its parent, separated by spaces in slot order; empty
        // where it adds none.
        const char* Own;
    };
    // Each row checks one step of inheritance, and rows build on each other:
    // IAllFromSubPlaylistDBTemplateItem is compared with ISubPlaylistDBTemplateItem, that one with
    // IDBTemplateItem, and that one with ISerializable. A method added to a parent therefore needs
    // a change in the parent's row only, as long as the derived tables carry it too.
    const TCase cases[] = {
        { IDBTemplateItem::IID, ISerializable::IID,
            "GetTiming SetTiming GetDuration SetDuration GetInfinite SetInfinite "
            "GetExtraDuration SetExtraDuration GetOpener SetOpener GetCloser SetCloser GetOptions "
            "SetOptions GetFixTime SetFixTime GetFixTimeFrame SetFixTimeFrame GetHourRestrictions "
            "SetHourRestrictions GetCapabilities GetSummary" },
        { ISpecificDBTemplateItem::IID, IDBTemplateItem::IID, "GetItem SetItem" },
        { IExternalDBTemplateItem::IID, IDBTemplateItem::IID, "GetItems" },
        { IBaseRandomDBTemplateItem::IID, IDBTemplateItem::IID,
            "GetFolder SetFolder GetRecursive SetRecursive GetItemType SetItemType "
            "GetAttributes" },
        { IRandomFillDBTemplateItem::IID, IBaseRandomDBTemplateItem::IID, "" },
        { ISubPlaylistDBTemplateItem::IID, IDBTemplateItem::IID,
            "GetSubPlaylist SetSubPlaylist GetStation SetStation GetHourOffset SetHourOffset "
            "GetRegionMapping SetRegionMapping GetReset SetReset" },
        { ISubPlaylistContainerDBTemplateItem::IID, ISubPlaylistDBTemplateItem::IID,
            "GetTitle SetTitle GetArtist SetArtist GetItemType SetItemType" },
        { IAllFromSubPlaylistDBTemplateItem::IID, ISubPlaylistDBTemplateItem::IID, "" },
        { IRegionContainerDBTemplateItem::IID, IDBTemplateItem::IID,
            "GetSubPlaylist SetSubPlaylist GetTitle SetTitle GetArtist SetArtist GetItemType "
            "SetItemType GetAutoFillMethod SetAutoFillMethod GetFiller SetFiller" },
        { IMusicDBTemplateItem::IID, IDBTemplateItem::IID, "GetBlock SetBlock" },
        { IMusicOneSongDBTemplateItem::IID, IMusicDBTemplateItem::IID, "" },
        { IBaseDummyDBTemplateItem::IID, IDBTemplateItem::IID,
            "GetItemTitle SetItemTitle GetItemArtist SetItemArtist GetItemType SetItemType "
            "GetItemColor SetItemColor" },
        { IEndOfHourDBTemplateItem::IID, IBaseDummyDBTemplateItem::IID, "" },
        { IDBTemplateItemMetadata::IID, ISerializable::IID,
            "GetCalculatedDuration SetCalculatedDuration GetStatusFlags SetStatusFlags" },
        { IDBTemplate::IID, ISerializableList::IID,
            "GetID SetID GetName SetName GetDescription SetDescription GetPostprocessingScript "
            "SetPostprocessingScript GetOptions SetOptions GetItem GetMetadata" },
        { IDBMusicBlockConfigItem::IID, ISerializable::IID,
            "GetMode SetMode GetFolder SetFolder GetRecursive SetRecursive GetItemType "
            "SetItemType GetAttributes SetAttributes GetSoftAttributeFilters "
            "SetSoftAttributeFilters GetItem SetItem GetOpener SetOpener GetCloser SetCloser" },
        { IDBMusicBlockConfig::IID, ISerializableList::IID,
            "GetSource SetSource GetMode SetMode GetItem" },
        { IDBTransitionRule::IID, ISerializable::IID,
            "GetMusicItemCount SetMusicItemCount GetMinAheadCount SetMinAheadCount "
            "GetItem1AttributeName SetItem1AttributeName GetItem1AttributeValue "
            "SetItem1AttributeValue GetItem2AttributeName SetItem2AttributeName "
            "GetItem2AttributeValue SetItem2AttributeValue GetFolder SetFolder GetRecursive "
            "SetRecursive GetMatchArtist SetMatchArtist" },
        { IDBTransitionRuleList::IID, ISerializableList::IID, "GetItem" },
        { IDBMusicTemplate::IID, ISerializable::IID,
            "GetID SetID GetName SetName GetDescription SetDescription GetImportSettings "
            "GetTransitionRules GetBlockConfig" },
        { IDBTransitionTemplate::IID, ISerializable::IID,
            "GetID SetID GetName SetName GetDescription SetDescription GetRules" },
        { IDBLibraryImporter::IID, IUpdateObject::IID,
            "ImportFile FilteredMethod_DD6DA65044E4AFB90841559402B71F3B" },
        { IDBLibraryExporter::IID, IUpdateObject::IID, "SetupInteractive ExportItems" },
        { IDBAction::IID, IDatabaseAction::IID, "" },
        { IDBGeneratePlaylistsAction::IID, IDBAction::IID, "" },
        { IDBImportSettings::IID, IBaseConfigObject::IID,
            "GetStorage SetStorage GetStorageSubfolder SetStorageSubfolder GetItemType "
            "SetItemType GetOverwritePolicy SetOverwritePolicy GetTranscodeCondition "
            "SetTranscodeCondition GetTranscodeSettings GetImportTasks SetImportTasks "
            "LoadForFolder" },
    };
    for (const TCase& c : cases) {
        // Names the interface in the failure text, since all rows share the same checks.
        SCOPED_TRACE(c.IID.ToString().toStdString());
        const QStringList own = DeclaredNames(c.IID);
        const QStringList parent = DeclaredNames(c.Parent);
        // Without this check an unknown parent would pass: its list would be empty, and an empty
        // list is the beginning of any other.
        ASSERT_FALSE(parent.isEmpty());
        // Equal sizes are allowed, unlike in the connection's test, because some kinds add no
        // methods.
        ASSERT_GE(own.size(), parent.size());
        EXPECT_EQ(own.mid(0, parent.size()), parent);
        // Where both lists have the same length, mid starts at the end and gives an empty list,
        // which joins to the empty text such a row holds.
        EXPECT_EQ(own.mid(parent.size()).join(u' '), QLatin1String(c.Own));
    }
}

// A database action is told apart by its kind; an importer is not an exporter.
TEST_F(DBLiteScriptPluginTest, TheDatabasesActionsAndTransferClassesCastToTheirKinds)
{
    // The variable x holds two objects in turn. The action must answer to its own interface and to
    // the parent IDBAction but not to a playlist item's. The importer is then tested with "is",
    // which gives false, and with "as", which raises the error, so both ways of asking must agree.
    const QString error = Run(
        QStringLiteral("var x: IInterface;\n"
                       "begin\n"
                       "  x := Factory.CreateObjectByClassID(StringToGUID(IID_IAction), "
                       "'DatabaseGeneratePlaylists');\n"
                       "  if (x is IDBAction) and (x is IDBGeneratePlaylistsAction) then "
                       "SystemLog('generate action');\n"
                       "  if not (x is IDBAddablePlaylistItem) then SystemLog('no item');\n"
                       "  x := Factory.CreateObjectByClassID(StringToGUID(IID_IDBLibraryImporter), "
                       "'CSV');\n"
                       "  if not (x is IDBLibraryExporter) then SystemLog('importer only');\n"
                       "  (x as IDBLibraryExporter).SetupInteractive(nil);\n"
                       "  SystemLog('reached');\n"
                       "end."));
    // The error comes from the cast in front of SetupInteractive, so that method is not called on
    // the importer.
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot cast an interface"))) << error.toStdString();
    const QStringList log = LogOf(lcInfo);
    for (const char* line : { "generate action", "no item", "importer only" })
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line << "\n" << LogText().toStdString();
    // The statement after the failed cast must not run; the lines checked above were all logged
    // before it.
    EXPECT_FALSE(log.contains(QStringLiteral("reached")));
}

} // namespace
