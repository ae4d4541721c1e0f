// The connection to a music database: the database-ID check, synchronous connects with
// given credentials, the sub-playlists while disconnected, the browser tree with its date
// groups, the play-log rules and queue, and the playlist cache with an injected clock;
// against a scripted backend, and against a PostgreSQL server of the test's own that is
// stopped and killed under the connection.

#include "SQLTestEngines.h"

#include "AuthTestSupport.h"
#include "DBTestInstance.h"
#include "OwnDatabaseServer.h"

#include "app/Factory.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"
#include "db/BaseDBBackend.h"
#include "db/BaseDBConnection.h"
#include "db/DBAccess.h"
#include "db/DBPermissions.h"
#include "db/intf/DatabaseSearchHandlerIntf.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "db/PlayLogQueue.h"
#include "db/SQLDBAccess.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/storage/PlaylistStorageClasses.h"
#include "support/MemorySystemLog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <iostream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dbconnectiontest {

using namespace std::chrono_literals;
using TAnswer = std::function<Ref<IPersistentStorage>(const TDBRequest&)>;

Ref<IPersistentStorage> JSON(const QString& iText)
{
    return JSONToPersistentStorage(iText);
}

// Joins the parameters in the order the request holds them, such as "artist=ABBA&icons=true", so
// the tests that compare this text also fix that order. A request without parameters gives an
// empty text.
QString ParameterText(const TDBRequest& iRequest)
{
    return iRequest.Parameters ? iRequest.Parameters->ToStringArray().join(u'&') : QString();
}

// The instance of these tests: plays out, with a root folder, a name, the playlist
// factory and two dated standard attributes.
class TConnectionInstance : public TDBTestInstance {
public:
    TInstanceRunMode GetRunMode() override { return rmPlayout; }
    QString GetRootFolder() override { return Root; }
    QString GetInstanceName() override { return QStringLiteral("Studio A"); }
    Ref<IModuleList> GetModules() override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return Attributes; }
    // Set by the fixture to its temporary folder. The cache test looks for the cached hours below
    // it, under PlaylistCache.
    QString Root;
    Ref<IStandardAttributeList> Attributes;
};

// Answers every request through the test's function, under a lock (the connector, the
// cache thread and the test ask at the same time), and writes each down.
struct TScript {
    // Guards Log and Answer. Down is atomic instead, so a test can switch the server off and on
    // without taking the lock.
    std::mutex Lock;
    std::vector<TDBRequest> Log;
    TAnswer Answer;
    std::atomic<bool> Down { false };

    Ref<IPersistentStorage> Process(const TDBRequest& iRequest)
    {
        // Throws before the request is written down, so the log holds just the requests that
        // reached the server. The test of waiting play-log entries relies on finding none there
        // while the script is down.
        if (Down)
            throw Exception(QStringLiteral("server unreachable"));
        // The function is copied under the lock and called after the lock is released. An answer
        // may block, as in the test that holds back a post, and Requests, Count and the other
        // threads would otherwise wait with it. The request is logged first, so it can be counted
        // while its answer is still pending.
        TAnswer answer;
        {
            std::lock_guard lock(Lock);
            Log.push_back(iRequest);
            answer = Answer;
        }
        return answer ? answer(iRequest) : Ref<IPersistentStorage>();
    }
    // One line per request whose path starts with the prefix: method, path, station and uploaded
    // JSON, parted by blanks. "/playlistlog" therefore matches both the start and the stop
    // requests. Without an upload the line ends in a blank, and the body stays the fourth field
    // either way.
    QStringList Requests(const QString& iPrefix)
    {
        std::lock_guard lock(Lock);
        QStringList out;
        for (const TDBRequest& r : Log)
            if (r.Document.startsWith(iPrefix))
                out.append(r.Method + u' ' + r.Document + u' ' + r.Station + u' '
                    + (r.UploadDocument ? QString::fromUtf8(
                           PersistentStorageToJSONUtf8(r.UploadDocument, false))
                                        : QString()));
        return out;
    }
    // Compares the whole path, unlike Requests, which takes a prefix.
    int Count(const QString& iDocument)
    {
        std::lock_guard lock(Lock);
        return int(std::count_if(
            Log.begin(), Log.end(), [&](const TDBRequest& r) { return r.Document == iDocument; }));
    }
};

// Holds the script by reference, so the script has to outlive each backend. The fixture sees to
// this by declaring fScript before fConnection.
class TScriptedBackend : public TBaseDBBackend {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TScriptedBackend, TBaseDBBackend>("TScriptedBackend");
        return sInfo;
    }
    TScriptedBackend(const Ref<IInstanceData>& iInstance, TScript& iScript)
        : TBaseDBBackend(iInstance)
        , fScript(iScript)
    {
    }
    // Answered with an object made on the spot and not through the script, so a test need not
    // provide an answer for it.
    Ref<IDBPermissions> GetPermissions() override
    {
        return Ref<IDBPermissions>(NewObject<TDBPermissions>(fInstance));
    }

protected:
    Ref<IPersistentStorage> DoProcessRequest(
        const TDBRequest& iRequest, IProgressIndicator*) override
    {
        return fScript.Process(iRequest);
    }

private:
    TScript& fScript;
};

class TScriptedAccess : public TDBAccess {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TScriptedAccess, TDBAccess>("TScriptedAccess");
        return sInfo;
    }
    // Passes false for persistence whatever the connection asked for, as the Maker of the scripted
    // connection drops that argument.
    TScriptedAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig, TScript& iScript)
        : TDBAccess(iInstance, std::move(iConfig), false)
        , fScript(iScript)
    {
        // Called from this constructor's body because fScript is set by then and a virtual call to
        // CreateBackend reaches the override below. During the base constructor neither would
        // hold. An exception in here ends the construction, so the connection gets no access
        // object.
        ReadDatabase();
    }
    Ref<IDBBackend> CreateBackend() override
    {
        return Ref<IDBBackend>(NewObject<TScriptedBackend>(fInstance, fScript));
    }
    // No test here uploads, so a call that ends up in this method fails loudly instead of handing
    // back an empty result.
    Ref<IFilePlaylistItem> UploadFileFromStream(QIODevice&, std::int64_t,
        const Ref<IFilePlaylistItem>&, const QString&, const QString&, const QString&,
        const QString&, TDBOverwritePolicy, IProgressIndicator*) override
    {
        throw Exception(QStringLiteral("no uploads here"));
    }

private:
    TScript& fScript;
};

// A connection whose access objects the test makes; it writes down the sign-ins.
class TTestConnection : public TBaseDBConnection {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestConnection, TBaseDBConnection>("TTestConnection");
        return sInfo;
    }
    using TMaker = std::function<Ref<IDBAccess>(
        const TDBAccessConfig&, const TDBAuthData&, bool iPersistent)>;
    explicit TTestConnection(const Ref<IInstanceData>& iInstance)
        : TBaseDBConnection(iInstance)
    {
    }
    // Runs on the connector's thread as well as on the thread of a ConnectSync, hence the lock
    // around the list. The sign-in is written down before the access is made, so a failed attempt
    // is listed too, and Maker runs outside the lock so that SignInsCopy does not wait for it.
    Ref<IDBAccess> CreateAccessWithAuthentication(
        const TDBAuthData& iAuth, bool iPersistent) override
    {
        {
            std::lock_guard lock(fLock);
            SignIns.push_back(iAuth);
        }
        return Maker(MakeAccessConfig(false), iAuth, iPersistent);
    }
    // Returns a copy because a background sign-in may grow the vector, and so move its elements,
    // while a test reads them.
    std::vector<TDBAuthData> SignInsCopy()
    {
        std::lock_guard lock(fLock);
        return SignIns;
    }
    // Must be set before anything connects: calling an empty std::function throws
    // std::bad_function_call.
    TMaker Maker;
    std::vector<TDBAuthData> SignIns;

protected:
    // The workers call the override above and use Maker, SignIns and fLock. Those are gone by the
    // time the base destructor runs, so the threads have to be stopped here, in the most derived
    // class.
    ~TTestConnection() override { StopWorkers(); }

private:
    std::mutex fLock;
};

// Writes down the nodes a fill adds: "type|caption|data|data2|sub-type".
class TRecordingTree : public IDatabaseTree {
public:
    void* AddNode(void*, const TDatabaseNodeData& iNode) override
    {
        // Types and sub-types are written as numbers, so folder "Pop" with ID 3 becomes
        // "7|Pop|3||0". The expected texts of the tree test thus depend on the numeric values of
        // the node enums.
        Lines.append(QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(iNode.NodeType)
                         .arg(iNode.Caption, iNode.Data, iNode.Data2)
                         .arg(iNode.SubType));
        Nodes.push_back(iNode);
        // No handle is given out: the nodes of a fill end up in one flat list, in the order they
        // were added.
        return nullptr;
    }
    QStringList Lines;
    // Keeps the whole node for what the text line leaves out, such as the item and its duration.
    std::vector<TDatabaseNodeData> Nodes;
};

Ref<IStandardAttribute> Attribute(
    const Ref<IInstanceData>& iInstance, const QString& iName, TAttributeKind iKind)
{
    Ref<IStandardAttribute> a(NewObject<TStandardAttribute>(iInstance));
    a->SetName(iName);
    a->SetKind(iKind);
    return a;
}

class DBConnectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the factory is built on the instance, the item and storage classes
        // are registered with the factory, and the script comes last, before a test makes a
        // connection.
        fInstance = Ref<TConnectionInstance>(new TConnectionInstance);
        fInstance->Root = fFolder.Path();
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        // The instance gets a bare pointer, while fFactory keeps the ownership.
        fInstance->UseFactory(fFactory.get());
        fInstance->UseSystemLog(&fLog);
        RegisterPlaylistItemClasses(Ref<IFactory>(fFactory.get()));
        RegisterPlaylistStorageClasses(*fFactory);
        fInstance->Attributes = CreateStandardAttributeList(Instance());
        // One attribute with dates and one with times of day, so the tree test can walk both kinds
        // of date groups. "Mood", which the script also reports, is left out of this list on
        // purpose of neither kind being known for it.
        fInstance->Attributes->Add(Attribute(Instance(), QStringLiteral("Released"), akDate));
        fInstance->Attributes->Add(Attribute(Instance(), QStringLiteral("Aired"), akDateTime));
        // Answer looks at fMore on each request, so a test can set or change fMore after SetUp
        // without touching the script.
        fScript.Answer = [this](const TDBRequest& r) { return Answer(r); };
    }
    void TearDown() override
    {
        // First of all, because dropping the last reference stops the worker threads, which still
        // use the script and the factory.
        fConnection = nullptr;
        if (HasFailure())
            for (const auto& e : fLog.Entries())
                std::cerr << "log: " << e.Message.toStdString() << "\n";
        // Null if SetUp ended before it made the factory; TearDown runs in that case as well.
        if (fFactory)
            fFactory->ReleaseInstance();
    }
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }

    // The database "db7" with station 1 and two sub-playlists; the rest through fMore.
    Ref<IPersistentStorage> Answer(const TDBRequest& iRequest)
    {
        // The fixed GET answers come before fMore, so a test's function does not see these paths
        // and cannot replace them. Other methods, such as the posts of the play log, go straight
        // to fMore, and without one the answer is null.
        if (iRequest.Method == QLatin1String("GET")) {
            if (iRequest.Document == QLatin1String("/config"))
                return JSON(QStringLiteral(R"({"dbid": "db7"})"));
            if (iRequest.Document == QLatin1String("/stations"))
                return JSON(QStringLiteral(R"([{"ID": "1", "Name": "One"}])"));
            if (iRequest.Document == QLatin1String("/storages"))
                return JSON(QStringLiteral("[]"));
            // The fraction in 3600.7 is deliberate: the connection is expected to report 3600, so
            // the duration is cut and not rounded to 3601. The position in the list is the
            // sub-playlist's index, with Master at 0 and Jingles at 1.
            if (iRequest.Document == QLatin1String("/subplaylists"))
                return JSON(QStringLiteral(R"([{"Name": "Master", "TargetDuration": 3600.7},
                    {"Name": "Jingles", "TargetDuration": 1800}])"));
            // The closing slash keeps this to paths with an hour behind it.
            if (iRequest.Document.startsWith(QLatin1String("/playlists/")))
                return HourPlaylist(iRequest.Document);
        }
        return fMore ? fMore(iRequest) : Ref<IPersistentStorage>();
    }
    // One file item titled after the path ("2026-12-19 10 1").
    Ref<IPersistentStorage> HourPlaylist(const QString& iPath)
    {
        // The path starts with a slash, so p[0] is empty and p[1] is "playlists".
        // "/playlists/2026/12/19/10/1" gives year, month and day in p[2] to p[4], the hour in p[5]
        // and the sub-playlist in p[6]. A path with fewer parts would index past the end of the
        // list.
        const QStringList p = iPath.split(u'/');
        Ref<IPlaylist> playlist = fFactory->CreatePlaylist();
        playlist->Add(NewItem(QStringLiteral("%1-%2-%3 %4 %5").arg(p[2], p[3], p[4], p[5], p[6])));
        return playlist->Save(0);
    }
    Ref<IPlaylistItem> NewItem(const QString& iTitle)
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        // The factory picks the item type by "Class", and "File" is what makes the AsFile call
        // below valid. The filename is just a text here; no such file is created.
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item = fFactory->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        item->AsFile()->SetFilename(QStringLiteral("/music/x.wav"));
        return item;
    }

    // The connection connected, logging every play; an item of its database to play.
    Ref<IPlaylistItem> ConnectForPlayLog()
    {
        MakeConnection();
        // Clears the default options, among them the one that leaves out starts off the air.
        fConnection->SetOptions({});
        fConnection->ConnectSync(amCredentials, QString(), QString());
        Ref<IPlaylistItem> item = NewItem(QStringLiteral("T"));
        // "QuorvaneDB:" and the database ID together name the database an item belongs to. It has
        // to be the connected one, as plays of another database's items are not logged.
        item->SetDatabase(QStringLiteral("QuorvaneDB:db7"));
        item->SetDatabaseID(QStringLiteral("4"));
        return item;
    }
    void MakeConnection(const QString& iDatabaseID = QStringLiteral("db7"))
    {
        fConnection = Ref<TTestConnection>(NewObject<TTestConnection>(Instance()));
        // Accepts any credentials, so what a sign-in carried is checked through the recorded
        // sign-ins. The access objects made here share one script, and setting Down therefore cuts
        // off the whole connection at once.
        fConnection->Maker = [this](const TDBAccessConfig& iConfig, const TDBAuthData&, bool) {
            return Ref<IDBAccess>(NewObject<TScriptedAccess>(Instance(), iConfig, fScript));
        };
        // The ID the connection insists on. The script reports "db7", so the default matches and
        // any other value makes connecting fail.
        fConnection->SetDatabaseID(iDatabaseID);
        // The cache thread asks the database on its own; the tests of the cache switch it on.
        fConnection->SetPlaylistCacheHours(0);
    }
    QStringList Fill(const TDatabaseNodeData& iParent)
    {
        TRecordingTree tree;
        fConnection->FillDatabaseTree(tree, nullptr, iParent);
        return tree.Lines;
    }
    static TDatabaseNodeData Node(std::uint8_t iType, const QString& iCaption,
        const QString& iData = {}, const QString& iData2 = {}, int iSubType = 0)
    {
        TDatabaseNodeData n;
        n.NodeType = iType;
        n.Caption = iCaption;
        n.Data = iData;
        n.Data2 = iData2;
        n.SubType = iSubType;
        return n;
    }

    // Declared before the instance, which logs to it until its end.
    TMemorySystemLog fLog;
    testsupport::TempDir fFolder;
    Ref<TConnectionInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    TScript fScript;
    // Called on whichever thread makes the request and outside the script's lock, so set it before
    // the requests that need it can start.
    std::function<Ref<IPersistentStorage>(const TDBRequest&)> fMore;
    // Declared last and so destroyed first, ahead of the script and the factory its threads work
    // with.
    Ref<TTestConnection> fConnection;
};

TEST_F(DBConnectionTest, AnotherDatabaseIDNeverConnects)
{
    MakeConnection(QStringLiteral("db8"));
    // Written as try and catch because the text of the message is checked, not just the exception
    // type. FAIL reports and returns from the test; it does not throw into the handler below.
    try {
        fConnection->ConnectSync(amCredentials, QString(), QString());
        FAIL() << "connected to the wrong database";
    } catch (const EMessage& e) {
        EXPECT_EQ(
            e.Message(), QStringLiteral("Database ID does not match. Expected: db8. Found: db7"));
    }
    // The failed attempt leaves its reason readable on the connection, next to the state.
    EXPECT_EQ(fConnection->GetState(), dsDisconnected);
    EXPECT_EQ(fConnection->GetErrorMessage(),
        QStringLiteral("Database ID does not match. Expected: db8. Found: db7"));

    // In the background it tries pass after pass and stays connecting.
    fConnection->SetActive(true);
    // Waking the connector on each poll cuts short its pause between two passes. The count
    // includes the request of the ConnectSync above, so three means that the background has asked
    // again as well.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            fConnection->WakeConnector();
            return fScript.Count(QStringLiteral("/config")) >= 3;
        },
        30s));
    EXPECT_EQ(fConnection->GetState(), dsConnecting);
    // A call that needs the database fails at once while the connection is still connecting; it
    // does not wait for the connector.
    EXPECT_THROW(fConnection->CreatePlaylistItem(QStringLiteral("1")), ENotConnected);
    fConnection->SetActive(false);
    EXPECT_EQ(fConnection->GetState(), dsDisconnected);
}

TEST_F(DBConnectionTest, ConnectsInTheBackgroundAndSyncWithTheGivenCredentials)
{
    MakeConnection();
    fConnection->SetAuthUser(QStringLiteral("studio"));
    fConnection->SetAuthPassword(QStringLiteral("configured"));
    fConnection->SetActive(true);
    ASSERT_TRUE(testsupport::WaitFor([&] { return fConnection->GetState() == dsConnected; }, 30s));
    // The last sign-in is the one that led to the connected state.
    EXPECT_EQ(fConnection->SignInsCopy().back().User, QStringLiteral("studio"));

    // Signs in again although the connection is already up. The credentials given count for this
    // call alone: the last ConnectSync of the test, without any, is back to the configured
    // password.
    fConnection->ConnectSync(amCredentials, QStringLiteral("dj"), QStringLiteral("given"));
    TDBAuthData given = fConnection->SignInsCopy().back();
    EXPECT_EQ(given.User, QStringLiteral("dj"));
    EXPECT_EQ(given.Password, QStringLiteral("given"));
    // With amToken the third argument is the token and arrives in Token, not in Password.
    fConnection->ConnectSync(amToken, QString(), QStringLiteral("tok"));
    given = fConnection->SignInsCopy().back();
    EXPECT_EQ(given.Method, amToken);
    EXPECT_EQ(given.Token, QStringLiteral("tok"));
    // Without any, the configured ones.
    fConnection->ConnectSync(amCredentials, QString(), QString());
    EXPECT_EQ(fConnection->SignInsCopy().back().Password, QStringLiteral("configured"));
    EXPECT_EQ(fConnection->GetState(), dsConnected);
    fConnection->SetActive(false);
}

TEST_F(DBConnectionTest, SettingsRoundTripWithLocationsPerStorage)
{
    MakeConnection();
    // The keys are storage IDs and are appended to the setting's name: key "1" becomes
    // "StorageLocation1" and key "12" becomes "BackupStorageLocation12". The two-digit key shows
    // that the whole key is kept on the way out and back.
    Ref<IStrings> override = CreateStrings();
    override->AddValue(QStringLiteral("1"), QStringLiteral("/mnt/music"));
    Ref<IStrings> backup = CreateStrings();
    backup->AddValue(QStringLiteral("12"), QStringLiteral("/mnt/backup"));
    fConnection->SetOverrideLocations(override);
    fConnection->SetBackupLocations(backup);
    fConnection->SetAuthPassword(QStringLiteral("pa55word"));
    fConnection->SetDefaultStation(QStringLiteral("3"));
    Ref<IConfigValues> config = fConnection->GetConfig();
    EXPECT_EQ(config->GetValue(QStringLiteral("StorageLocation1")), QStringLiteral("/mnt/music"));
    EXPECT_EQ(
        config->GetValue(QStringLiteral("BackupStorageLocation12")), QStringLiteral("/mnt/backup"));
    // The password must not stand in the configuration as plain text, yet the second connection
    // below has to get it back from the same configuration.
    EXPECT_FALSE(config->GetText().contains(QStringLiteral("pa55word")));

    Ref<TTestConnection> other(NewObject<TTestConnection>(Instance()));
    // A location the second connection already has and the configuration lacks. SetConfig has to
    // replace the list, not merge into it, so the count afterwards must be 0.
    Ref<IStrings> stale = CreateStrings();
    stale->AddValue(QStringLiteral("7"), QStringLiteral("/old"));
    other->SetCacheLocations(stale);
    other->SetConfig(config);
    EXPECT_EQ(other->GetOverrideLocations()->GetText(), override->GetText());
    EXPECT_EQ(other->GetBackupLocations()->GetText(), backup->GetText());
    EXPECT_EQ(other->GetCacheLocations()->GetCount(), 0);
    EXPECT_EQ(other->GetAuthPassword(), QStringLiteral("pa55word"));
    EXPECT_EQ(other->GetDefaultStation(), QStringLiteral("3"));
    // Neither connection was given this option, so it comes from the defaults.
    EXPECT_TRUE(other->GetOptions().Contains(dboDisableLoggingOffAir));
}

TEST_F(DBConnectionTest, SubPlaylistsWhileDisconnectedAndConnected)
{
    MakeConnection();
    TDatabaseSubPlaylists offline = fConnection->GetSubPlaylists();
    // Without a database the list is made up: the master playlist and "Category 1" to "Category
    // 64" make 65 entries, so the index of a category equals its number.
    ASSERT_EQ(offline.size(), 65u);
    EXPECT_EQ(offline.front().Name, QStringLiteral("Master Playlist"));
    EXPECT_EQ(offline.back().Name, QStringLiteral("Category 64"));
    EXPECT_EQ(offline.back().TargetDuration, 3600);

    fConnection->ConnectSync(amCredentials, QString(), QString());
    TDatabaseSubPlaylists online = fConnection->GetSubPlaylists();
    ASSERT_EQ(online.size(), 2u);
    EXPECT_EQ(online[0].TargetDuration, 3600);
    EXPECT_EQ(online[1].Name, QStringLiteral("Jingles"));
}

TEST_F(DBConnectionTest, BrowseTreeAndDateGroups)
{
    MakeConnection();
    // Most requests are told apart by their parameters. One that matches nothing gets an empty
    // array, so a wrong parameter shows up as missing nodes in the comparison and not as an
    // exception.
    fMore = [](const TDBRequest& r) -> Ref<IPersistentStorage> {
        const QString p = ParameterText(r);
        // The artist without a name is expected as the "(not set)" node of a type of its own, and
        // opening that node asks for "artist=" with nothing behind it.
        if (p == QLatin1String("artists"))
            return JSON(QStringLiteral(R"([{"Name": "ABBA"}, {"Name": ""}])"));
        if (p == QLatin1String("attributes"))
            return JSON(QStringLiteral(R"(["Released", "Mood"])"));
        // The values narrow with the prefix: none for the attribute itself, "2023-" for a year,
        // "2023-02-" for a month. "someday" is no date and has to appear as a plain value beside
        // the year groups.
        if (p == QLatin1String("attributevalues&name=Released"))
            return JSON(QStringLiteral(R"(["2023-01-05", "2023-02-07", "2024-01-01", "someday"])"));
        if (p == QLatin1String("attributevalues&name=Released&prefix=2023-"))
            return JSON(QStringLiteral(R"(["2023-01-05", "2023-02-07", "2023-02-09"])"));
        if (p == QLatin1String("attributevalues&name=Released&prefix=2023-02-"))
            return JSON(QStringLiteral(R"(["2023-02-07", "2023-02-09"])"));
        if (p == QLatin1String("attributevalues&name=Aired"))
            return JSON(QStringLiteral(R"(["2024-03-01T10:00:00", "x"])"));
        if (p == QLatin1String("attributevalues&name=Aired&prefix=2024-"))
            return JSON(QStringLiteral(R"(["2024-03-01T10:00:00"])"));
        if (p == QLatin1String("attributevalues&name=Aired&prefix=2024-03-"))
            return JSON(QStringLiteral(R"(["2024-03-01T10:00:00"])"));
        // For values with a time, the prefix of a day ends in "T", which leads to the times within
        // that day.
        if (p == QLatin1String("attributevalues&name=Aired&prefix=2024-03-01T"))
            return JSON(QStringLiteral(R"(["2024-03-01T10:00:00", "2024-03-01T11:30:00"])"));
        if (p == QLatin1String("artist=ABBA&icons=true")
            || p == QLatin1String("artist=&icons=true"))
            return JSON(QStringLiteral(
                R"([{"Class": "File", "DatabaseID": "4", "Artist": "ABBA", "Title": "SOS", "Duration": 200}])"));
        // The same answer whichever folder is asked about, so "Pop" is expected to contain a "Pop"
        // again, listed before its items. "Unsorted" is not in this answer: the connection adds
        // it, and at the top level alone.
        if (r.Document == QLatin1String("/folders"))
            return JSON(QStringLiteral(R"([{"ID": "3", "Name": "Pop"}])"));
        if (p == QLatin1String("folder=3&icons=true"))
            return JSON(QStringLiteral(
                R"([{"Class": "File", "DatabaseID": "5", "Artist": "A", "Title": "T", "Duration": 1}])"));
        return JSON(QStringLiteral("[]"));
    };
    // Without a connection only the fixed nodes answer.
    EXPECT_EQ(Fill(Node(dntDatabase, {})),
        QStringList({ "5|Folders|||0", "6|Artists|||0", "12|Types|||0", "8|Attributes|||0" }));
    // The artists have to come from the database, so this node throws where the fixed ones above
    // still answer.
    EXPECT_THROW(Fill(Node(dntArtists, {})), ENotConnected);
    fConnection->ConnectSync(amCredentials, QString(), QString());

    struct TCase {
        TDatabaseNodeData Parent;
        QStringList Expected;
    };
    // Parents further down repeat nodes expected further up, as when a user opens them one after
    // another. In "11|2023|Released|2023-|0", 11 is a date group, "Released" the attribute,
    // "2023-" the prefix for the next request and 0 the level. Two dates of 2023 make one group.
    // Plain dates go from level 0 over 1 to the values (type 10); dates with times go over levels
    // 2, 3 and 4 and end in times such as "10:00:00".
    const std::vector<TCase> cases = {
        { Node(dntArtists, "Artists"), { "14|ABBA|||0", "15|(not set)|||0" } },
        { Node(dntArtist, "ABBA"), { "1|SOS|4||0" } },
        { Node(dntArtistNotSet, "(not set)"), { "1|SOS|4||0" } },
        { Node(dntFolders, "Folders"), { "7|Pop|3||0", "7|Unsorted|unsorted||0" } },
        { Node(dntFolder, "Pop", "3"), { "7|Pop|3||0", "1|A - T|5||0" } },
        { Node(dntAttributes, "Attributes"), { "9|Released|||0", "9|Mood|||0" } },
        { Node(dntAttribute, "Released"),
            { "11|2023|Released|2023-|0", "11|2024|Released|2024-|0",
                "10|someday|Released|someday|0" } },
        { Node(dntDateGroup, "2023", "Released", "2023-", ddgDateYear),
            { "11|2023-01|Released|2023-01-|1", "11|2023-02|Released|2023-02-|1" } },
        { Node(dntDateGroup, "2023-02", "Released", "2023-02-", ddgDateMonth),
            { "10|2023-02-07|Released|2023-02-07|0", "10|2023-02-09|Released|2023-02-09|0" } },
        { Node(dntAttribute, "Aired"), { "11|2024|Aired|2024-|2", "10|x|Aired|x|0" } },
        { Node(dntDateGroup, "2024", "Aired", "2024-", ddgDateTimeYear),
            { "11|2024-03|Aired|2024-03-|3" } },
        { Node(dntDateGroup, "2024-03", "Aired", "2024-03-", ddgDateTimeMonth),
            { "11|2024-03-01|Aired|2024-03-01T|4" } },
        { Node(dntDateGroup, "2024-03-01", "Aired", "2024-03-01T", ddgDateTimeDay),
            { "10|10:00:00|Aired|2024-03-01T10:00:00|0",
                "10|11:30:00|Aired|2024-03-01T11:30:00|0" } },
        { Node(dntAdvertising, "Advertising"), { "17|Current|||0", "18|All|||0" } },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Fill(c.Parent), c.Expected) << c.Parent.Caption.toStdString();

    // Item nodes carry their item; the type list leaves out the unknown type.
    TRecordingTree tree;
    fConnection->FillDatabaseTree(tree, nullptr, Node(dntArtist, "ABBA"));
    // An ASSERT, as Nodes[0] is read below.
    ASSERT_EQ(tree.Nodes.size(), 1u);
    ASSERT_TRUE(tree.Nodes[0].Item);
    EXPECT_EQ(tree.Nodes[0].Item->GetDatabase(), QStringLiteral("QuorvaneDB:db7"));
    EXPECT_EQ(tree.Nodes[0].Duration, 200);
    const QStringList types = Fill(Node(dntTypes, "Types"));
    EXPECT_EQ(types.size(), EnumTypeInfo<TPlaylistItemType>().Count() - 1);
    // The advertising node joins the top level only after this switch; the first fill of this test
    // listed four nodes without it.
    fConnection->SetAdvertisingAvailable(true);
    EXPECT_TRUE(Fill(Node(dntDatabase, {})).contains(QStringLiteral("16|Advertising|||0")));
}

TEST_F(DBConnectionTest, SearchAsksForTheFieldsAndAddsWhatIsFound)
{
    MakeConnection();
    fMore = [](const TDBRequest&) {
        return JSON(QStringLiteral(
            R"([{"Class": "File", "DatabaseID": "4", "Title": "SOS"}, {"Class": "File", "DatabaseID": "6", "Title": "Waterloo"}])"));
    };
    fConnection->ConnectSync(amCredentials, QString(), QString());
    // The caller owns the result list, and the search adds to it.
    Ref<IPlaylist> result = fFactory->CreatePlaylist();
    fConnection->SearchItems({ QStringLiteral("abba"), { dbsfArtist, dbsfTitle }, 50 }, result);
    ASSERT_EQ(result->GetCount(), 2);
    EXPECT_EQ(result->GetItem(1)->GetTitle(), QStringLiteral("Waterloo"));
    // The cache thread asks too, so the search is picked out by its path.
    std::lock_guard lock(fScript.Lock);
    QStringList searches;
    // Reads the log directly because the lines of Requests leave out the parameters. The lock
    // taken above ends with the test body, before TearDown stops threads that may still want to
    // log a request.
    for (const TDBRequest& r : fScript.Log)
        if (r.Document == QLatin1String("/items"))
            searches.append(ParameterText(r));
    EXPECT_EQ(searches, QStringList({ "search=abba&fields=Artist,Title&icons=true&limit=50" }));
}

TEST_F(DBConnectionTest, PlayLogRules)
{
    MakeConnection();
    fMore = [](const TDBRequest&) { return Ref<IPersistentStorage>(); };
    // LogPlay is called without a moment below, so this clock supplies the "Time" of the expected
    // start.
    fConnection->SetClock([] { return EncodeDateTime(2026, 12, 19, 10, 20, 5); });
    fConnection->ConnectSync(amCredentials, QString(), QString());
    // Builds an item that counts as the connection's own. The two special items start from it and
    // differ in a single property, so a missing log entry has one possible reason.
    auto ours = [&](const QString& iID) {
        Ref<IPlaylistItem> item = NewItem(QStringLiteral("T"));
        item->SetDatabase(QStringLiteral("QuorvaneDB:db7"));
        item->SetDatabaseID(iID);
        return item;
    };
    Ref<IPlaylistItem> foreign = ours(QStringLiteral("9"));
    foreign->SetDatabase(QStringLiteral("QuorvaneDB:other"));
    Ref<IPlaylistItem> silent = ours(QStringLiteral("8"));
    // Adds the option to those the item already has, instead of replacing them.
    silent->SetOptions(silent->GetOptions() | TPlaylistItemOptions { pioNoLogging });

    struct TCase {
        const char* Name;
        TDBOptions Options;
        Ref<IPlaylistItem> Item;
        bool OnAir;
        QStringList Expected;
    };
    // The bodies are compared as whole texts, including the order of the keys. The playback ID
    // "p1" is what ties a stop to its start; the duration travels with the stop.
    const QString start = QStringLiteral(
        R"(POST /playlistlog/start 1 {"Item":"4","Listeners":0,"PlaybackID":"p1","Station":"1","Studio":"Studio A","Time":"2026-12-19T10:20:05"})");
    const QString stop = QStringLiteral(
        R"(POST /playlistlog/stop 1 {"Duration":12.5,"Item":"4","Listeners":0,"PlaybackID":"p1"})");
    // The option for plays off the air holds back the start alone, and the stop is still posted.
    // The internal logging option, a foreign database and the item's own option hold back both.
    const std::vector<TCase> cases = {
        { "on air", { dboDisableLoggingOffAir }, ours(QStringLiteral("4")), true, { start, stop } },
        { "off air, logged off air", {}, ours(QStringLiteral("4")), false, { start, stop } },
        { "off air, not logged off air", { dboDisableLoggingOffAir }, ours(QStringLiteral("4")),
            false, { stop } },
        { "internal logging off", { dboDisableInternalLogging }, ours(QStringLiteral("4")), true,
            {} },
        { "other database", {}, foreign, true, {} },
        { "no logging", {}, silent, true, {} },
    };
    for (const TCase& c : cases) {
        fConnection->SetOptions(c.Options);
        {
            // Each round flushes before it compares, so no entry of the previous case is left to
            // arrive after this clear.
            std::lock_guard lock(fScript.Lock);
            fScript.Log.clear();
        }
        fConnection->LogPlay(true, c.Item, c.OnAir, QStringLiteral("p1"), 0);
        fConnection->LogPlay(false, c.Item, c.OnAir, QStringLiteral("p1"), 12.5);
        // LogPlay just queues, so the flush has to come before the requests are read. It also
        // reports true when the rules let nothing into the queue.
        EXPECT_TRUE(fConnection->FlushPlayLog()) << c.Name;
        EXPECT_EQ(fScript.Requests(QStringLiteral("/playlistlog")), c.Expected) << c.Name;
    }
}

TEST_F(DBConnectionTest, PlayLogEntriesWaitForTheDatabaseInOrder)
{
    Ref<IPlaylistItem> item = ConnectForPlayLog();
    // Set after connecting: the connection counts as connected, and it is the posts that fail.
    fScript.Down = true;
    for (int i = 1; i <= 3; ++i)
        fConnection->LogPlay(true, item, true, QStringLiteral("p%1").arg(i), 0);
    // Failed posts leave the entries in the queue, and a request refused by Down is not in the
    // script's log.
    EXPECT_EQ(fConnection->PendingPlayLogEntries(), 3);
    EXPECT_TRUE(fScript.Requests(QStringLiteral("/playlistlog")).isEmpty());

    // A new connection object (a restart) finds the entries in the file and posts them
    // once the database is back, oldest first.
    fConnection = nullptr;
    MakeConnection();
    fConnection->SetOptions({});
    // The server has to be back before ConnectSync, which reads the database.
    fScript.Down = false;
    fConnection->ConnectSync(amCredentials, QString(), QString());
    // The three entries come from the file of the former object, and connecting alone is not
    // expected to post them.
    EXPECT_EQ(fConnection->PendingPlayLogEntries(), 3);
    EXPECT_TRUE(fConnection->FlushPlayLog());
    QStringList ids;
    // A line reads "POST /playlistlog/start 1 {...}". Section 3 up to the end is the body, even if
    // it contains blanks itself.
    for (const QString& r : fScript.Requests(QStringLiteral("/playlistlog/start")))
        ids.append(QJsonDocument::fromJson(r.section(u' ', 3).toUtf8())
                       .object()
                       .value(QStringLiteral("PlaybackID"))
                       .toString());
    EXPECT_EQ(ids, QStringList({ "p1", "p2", "p3" }));
    // A second flush has nothing to do and must not send an entry again, so the number of starts
    // stays at three.
    EXPECT_TRUE(fConnection->FlushPlayLog());
    EXPECT_EQ(fScript.Requests(QStringLiteral("/playlistlog/start")).size(), 3);
}

// A play is queued at once and posted by the play-log thread, which holds no lock of the
// connection while the database keeps it waiting: the message handler that logged it and
// whoever reads or updates the connection meanwhile go on. The start keeps the moment it
// was given, not the moment it was posted.
TEST_F(DBConnectionTest, APostThatWaitsOnTheDatabaseHoldsUpNeitherTheLoggerNorTheConnection)
{
    Ref<IPlaylistItem> item = ConnectForPlayLog();
    // "posting" tells the test that a post has reached the database, and "release" lets that post
    // go on. Between the two the database is as good as hanging.
    std::promise<void> posting;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> posts { 0 };
    fMore = [&](const TDBRequest& iRequest) -> Ref<IPersistentStorage> {
        // Just the first start blocks. The path is compared first, so other requests do not raise
        // the counter, and set_value runs once, as a second call on the same promise would throw.
        if (iRequest.Document == QLatin1String("/playlistlog/start") && posts++ == 0) {
            posting.set_value();
            released.wait();
        }
        return {};
    };
    std::atomic<bool> done { false };
    // The steps that might hang run on a thread of their own, so the test thread can put a time
    // limit on them.
    std::thread user([&] {
        // The moment is given explicitly and lies well before the posting, so the Time checked at
        // the end can come from nowhere else.
        fConnection->LogPlay(
            true, item, true, QStringLiteral("p1"), 0, EncodeDateTime(2026, 12, 19, 9, 59, 58));
        // From here on the post is known to be stuck, and the update and the read below run while
        // it waits.
        posting.get_future().wait();
        {
            TUpdateScope update(fConnection.get());
            fConnection->SetOptions({});
            update.End();
        }
        (void)fConnection->GetOptions();
        done = true;
    });
    const bool wentOn = testsupport::WaitFor([&] { return done.load(); }, std::chrono::seconds(30));
    // Comes before the check, so the post is let go whatever the outcome was.
    release.set_value();
    // A thread that is stuck cannot be joined, and destroying a joinable std::thread calls
    // std::terminate. The process therefore ends here with a message of its own.
    if (!wentOn) {
        std::cerr << "the logger or the connection waited on the post" << std::endl;
        std::_Exit(1);
    }
    user.join();
    // There is no flush in this test: the play-log thread has to empty the queue by itself.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return fConnection->PendingPlayLogEntries() == 0; }, std::chrono::seconds(30)));
    const QStringList starts = fScript.Requests(QStringLiteral("/playlistlog/start"));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_TRUE(starts[0].contains(QLatin1String(R"("Time":"2026-12-19T09:59:58")")))
        << starts[0].toStdString();
}

TEST(PlayLogQueueTest, RefusedEntryIsDroppedAndBrokenFileKeptAside)
{
    testsupport::TempDir folder;
    // The folder "q" does not exist yet, so the queue has to create it.
    const QString file = folder.File(QStringLiteral("q/queue.json"));
    {
        // The block ends this queue before another one opens the same file, so what the next one
        // finds was on disk.
        TPlayLogQueue queue(file);
        queue.Enqueue({ QStringLiteral("/a"), QStringLiteral("1"), "{}" });
        queue.Enqueue({ QStringLiteral("/b"), QStringLiteral("1"), "{}" });
        queue.Enqueue({ QStringLiteral("/c"), QStringLiteral("1"), "{}" });
        QStringList posted, reported;
        // "/b" is refused for good, "/c" cannot reach the database now.
        const int taken = queue.Flush(
            [&](const TPlayLogEntry& e) {
                // EInvalidRequest means that the entry itself is refused: it is reported and
                // dropped, and the flush goes on with the next one. Any other exception, as for
                // "/c", ends the flush and keeps the entry for later.
                if (e.Path == QLatin1String("/b"))
                    throw EInvalidRequest(QStringLiteral("Invalid number: x"));
                if (e.Path == QLatin1String("/c"))
                    throw Exception(QStringLiteral("gone"));
                posted.append(e.Path);
            },
            [&](const TPlayLogEntry& e, const QString& iError) {
                reported.append(e.Path + u' ' + iError);
            });
        // Counts "/a" alone; the dropped "/b" is not taken as posted, though both failures are
        // reported.
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(posted, QStringList({ "/a" }));
        EXPECT_EQ(reported, QStringList({ "/b Invalid number: x", "/c gone" }));
    }
    TPlayLogQueue again(file);
    ASSERT_EQ(again.Entries().size(), 1u);
    EXPECT_EQ(again.Entries()[0].Path, QStringLiteral("/c"));

    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // JSON that breaks off in the middle, as after a write that was cut short. The queue has to
    // start empty and keep the unreadable file under the name ending in ".bad".
    broken.write("[{\"Path\":");
    broken.close();
    TPlayLogQueue fresh(file);
    EXPECT_TRUE(fresh.IsEmpty());
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".bad")));
}

TEST_F(DBConnectionTest, CacheWritesComingHoursPerSubPlaylistAndServesThem)
{
    MakeConnection();
    // Atomic because the cache thread reads the clock while the test moves it on.
    std::atomic<TDateTime> now { EncodeDateTime(2026, 12, 19, 10, 20) };
    fConnection->SetClock([&] { return now.load(); });
    // Three hours counted from the running one: at 10:20 these are 10, 11 and 12.
    fConnection->SetPlaylistCacheHours(3);
    const QString folder = QDir(fFolder.Path()).filePath(QStringLiteral("PlaylistCache/db7/1"));
    // Made ahead of the first pass, so the pass meets files that are already there.
    QDir().mkpath(folder);
    // The hours 8 and 9, the latter with a sub-playlist file, are over and have to go. Hour 15
    // lies beyond the three hours but not in the past, "notes.qvp" is not named after an hour, and
    // the last one has another extension, so these three have to stay.
    for (const char* name : { "2026-12-19-08.qvp", "2026-12-19-09.qvp", "2026-12-19-09-1.qvp",
             "2026-12-19-15.qvp", "notes.qvp", "2026-12-18-23.txt" }) {
        QFile f(QDir(folder).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    fConnection->ConnectSync(amCredentials, QString(), QString());
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            fConnection->WakePlaylistCache();
            return fConnection->CachePassCount() >= 1;
        },
        30s));
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // Sub-playlist 0 has no suffix and sub-playlist 1 has "-1". In the sorted listing "10-1.qvp"
    // stands before "10.qvp", as the hyphen sorts before the dot.
    EXPECT_EQ(files,
        QStringList({ "2026-12-18-23.txt", "2026-12-19-10-1.qvp", "2026-12-19-10.qvp",
            "2026-12-19-11-1.qvp", "2026-12-19-11.qvp", "2026-12-19-12-1.qvp", "2026-12-19-12.qvp",
            "2026-12-19-15.qvp", "notes.qvp" }));

    // The database goes away: each sub-playlist of the hour comes from its own file.
    fScript.Down = true;
    // Asked for 11:05, the connection has to find the file of hour 11, so the minutes do not
    // count. The titles carry the sub-playlist's index and would show if the two files were mixed
    // up.
    Ref<IPlaylist> master = fConnection->GetPlaylist(EncodeDateTime(2026, 12, 19, 11, 5), 0);
    Ref<IPlaylist> jingles = fConnection->GetPlaylist(EncodeDateTime(2026, 12, 19, 11, 5), 1);
    ASSERT_EQ(master->GetCount(), 1);
    ASSERT_EQ(jingles->GetCount(), 1);
    EXPECT_EQ(master->GetItem(0)->GetTitle(), QStringLiteral("2026-12-19 11 0"));
    EXPECT_EQ(jingles->GetItem(0)->GetTitle(), QStringLiteral("2026-12-19 11 1"));
    // An hour without a file fails as the database did.
    EXPECT_ANY_THROW(fConnection->GetPlaylist(EncodeDateTime(2026, 12, 19, 13, 0), 0));

    // A pass is due again only once the interval has passed on the clock.
    fScript.Down = false;
    fConnection->WakePlaylistCache();
    // TDateTime counts in days, so 6.0 / (24 * 60) moves the clock on by six minutes, which has to
    // be enough for the next pass to fall due.
    now = now.load() + 6.0 / (24 * 60);
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            fConnection->WakePlaylistCache();
            return fConnection->CachePassCount() >= 2;
        },
        30s));
}

// A PostgreSQL server of the test's own, so that stopping and killing it disturbs no
// other test.
class TOwnPostgreSQL : public TOwnDatabaseServer {
public:
    TOwnPostgreSQL()
        : TOwnDatabaseServer(QStringLiteral(QUORVANE_FIXTURES_DIR "/server-postgresql.sh"),
            QStringLiteral("PG"), QStringLiteral("QUORVANE_PG_"))
    {
    }
};

// The SQL access; the hour playlists come from a table of the test (hours: slot text,
// title), as the playlist routes are not part of the SQL backend yet.
class TPGAccess : public TSQLDBAccess {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TPGAccess, TSQLDBAccess>("TPGAccess");
        return sInfo;
    }
    // The connection string is kept because GetPlaylist opens connections of its own, apart from
    // the one handed to the base class here.
    TPGAccess(const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig,
        const QString& iConnectionString, TDBAuthData iAuth, bool iPersistent)
        : TSQLDBAccess(iInstance, std::move(iConfig), iPersistent, stPG,
            ::CreateSQLConnection(iConnectionString), iAuth, 25)
        , fConnectionString(iConnectionString)
    {
    }
    Ref<IPlaylist> GetPlaylist(
        TDateTime iSlot, const QString&, int iSubPlaylist, Ref<IPlaylistVersionInfo>&) override
    {
        // A connection per request, as the backends of the access have.
        SQLStatementPtr s
            = ::CreateSQLConnection(fConnectionString)
                  ->PrepareStatement(QStringLiteral("SELECT title FROM hours WHERE slot=:slot"));
        // Builds the key of the table: 11:00 with sub-playlist 1 gives "2026-12-19 11 1", the form
        // in which the test inserts its rows.
        s->SetStringByName(QStringLiteral("slot"),
            FormatDateTime(QStringLiteral("yyyy-mm-dd hh"), iSlot)
                + QStringLiteral(" %1").arg(iSubPlaylist));
        // With the server away this method throws, which is what makes the connection turn to its
        // cache. An hour without a row is no error and gives an empty playlist.
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        for (bool more = r->First(); more; more = r->Next()) {
            Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
            Ref<IPlaylistItem> item
                = fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(record);
            item->SetTitle(r->GetString(1));
            playlist->Add(item);
        }
        return playlist;
    }

private:
    QString fConnectionString;
};

class DBConnectionPGTest : public DBConnectionTest {
protected:
    void SetUp() override
    {
        // The base sets up the instance, the factory and the item classes. Its script stays
        // unused, as the Maker below creates SQL access objects instead.
        DBConnectionTest::SetUp();
        fServer = std::make_unique<TOwnPostgreSQL>();
        // The skip returns from SetUp, so the members set below stay empty. TearDown still runs
        // and copes with a null connection.
        if (fServer->ConnectionString.isEmpty())
            GTEST_SKIP() << "no PostgreSQL server of the test's own: "
                         << fServer->Error.toStdString();
        SQLConnectionPtr c = CreateSQLConnection(fServer->ConnectionString);
        // Creates the tables that the following statements insert into and the admin password that
        // the connection signs in with.
        SetupDatabase(c, stPG, {}, kAdminPassword);
        ExecSQL(c, QStringLiteral("CREATE TABLE hours (slot VARCHAR PRIMARY KEY, title VARCHAR)"));
        ExecSQL(c,
            QStringLiteral("INSERT INTO subplaylists (idx, name) VALUES (0, 'Master'), "
                           "(1, 'Jingles')"));
        // Read back from the database, since the connection refuses one whose ID differs from its
        // own.
        fDatabaseID = QueryText(c, QStringLiteral("SELECT value FROM config WHERE name='dbid'"));
        fConnection = Ref<TTestConnection>(NewObject<TTestConnection>(Instance()));
        fConnection->Maker
            = [this](const TDBAccessConfig& iConfig, const TDBAuthData& iAuth, bool iPersistent) {
                  return Ref<IDBAccess>(NewObject<TPGAccess>(
                      Instance(), iConfig, fServer->ConnectionString, iAuth, iPersistent));
              };
        fConnection->SetDatabaseID(fDatabaseID);
        fConnection->SetPlaylistCacheHours(0);
        fConnection->SetAuthUser(QStringLiteral("admin"));
        fConnection->SetAuthPassword(kAdminPassword);
        fConnection->SetOptions({});
        fItem = NewItem(QStringLiteral("Song"));
        // The play log refers to an item by its ID, so the item needs a row of its own. Nobody
        // else writes to this server, and MAX(idx) is therefore the row just inserted.
        ExecSQL(c, QStringLiteral("INSERT INTO items (title, type) VALUES ('Song', 'File')"));
        fItemID = QueryText(c, QStringLiteral("SELECT MAX(idx) FROM items"));
        c.reset();
        fConnection->ConnectSync(amCredentials, QString(), QString());
        // Taken from the live connection, so LogPlay accepts the item as one of this database.
        fItem->SetDatabase(fConnection->GetUniqueID());
        fItem->SetDatabaseID(fItemID);
    }
    void TearDown() override
    {
        // Members of the derived fixture are destroyed before those of the base, so the server
        // would end ahead of the connection if TearDown did not release the connection first.
        fConnection = nullptr;
        DBConnectionTest::TearDown();
    }
    // Opens a new connection for each query, so it also works after the server was stopped or
    // killed. The number comes back as text.
    QString Count(const QString& iSQL)
    {
        return QueryText(CreateSQLConnection(fServer->ConnectionString), iSQL);
    }

    std::unique_ptr<TOwnPostgreSQL> fServer;
    QString fDatabaseID;
    Ref<IPlaylistItem> fItem;
    QString fItemID;
};

TEST_F(DBConnectionPGTest, CacheServesWhileTheServerIsStoppedAndPlayoutGoesOn)
{
    SQLConnectionPtr c = CreateSQLConnection(fServer->ConnectionString);
    ExecSQL(c,
        QStringLiteral("INSERT INTO hours (slot, title) VALUES ('2026-12-19 10 0', 'ten'), "
                       "('2026-12-19 11 0', 'eleven'), ('2026-12-19 11 1', 'jingle')"));
    c.reset();
    // Hours 10 and 11, for which rows exist, lie within the three hours cached from 10:20.
    fConnection->SetClock([] { return EncodeDateTime(2026, 12, 19, 10, 20); });
    fConnection->SetPlaylistCacheHours(3);
    fConnection->SetActive(true);
    // One whole pass has to be done before the server stops, or there would be no files to serve
    // from.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            fConnection->WakePlaylistCache();
            return fConnection->CachePassCount() >= 1;
        },
        60s));

    ASSERT_TRUE(fServer->Run(QStringLiteral("halt"), QString())) << fServer->Error.toStdString();
    const TDateTime eleven = EncodeDateTime(2026, 12, 19, 11, 0);
    // The SQL access throws now, so the title has to come from the cached file.
    Ref<IPlaylist> hour = fConnection->GetPlaylist(eleven, 0);
    ASSERT_EQ(hour->GetCount(), 1);
    EXPECT_EQ(hour->GetItem(0)->GetTitle(), QStringLiteral("eleven"));
    EXPECT_EQ(
        fConnection->GetPlaylist(eleven, 1)->GetItem(0)->GetTitle(), QStringLiteral("jingle"));
    // Plays while the server is away wait in the queue.
    fConnection->LogPlay(true, fItem, true, QStringLiteral("while-away"), 0);
    EXPECT_EQ(fConnection->PendingPlayLogEntries(), 1);

    ASSERT_TRUE(fServer->Run(QStringLiteral("resume"), QString())) << fServer->Error.toStdString();
    // The new title exists in the database alone, so reading it below proves that the answer no
    // longer comes from the cache.
    ExecSQL(CreateSQLConnection(fServer->ConnectionString),
        QStringLiteral("UPDATE hours SET title='eleven, new' WHERE slot='2026-12-19 11 0'"));
    // The same connection object reaches the database again: fresh playlists and the
    // waiting play-log entry.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            // While the connection finds its way back a call may still throw; that counts as not
            // yet, and the wait goes on.
            try {
                return fConnection->GetPlaylist(eleven, 0)->GetItem(0)->GetTitle()
                    == QLatin1String("eleven, new");
            } catch (const std::exception&) {
                return false;
            }
        },
        60s));
    // Repeated until a flush reports true, as an early one may still meet a lost connection.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fConnection->FlushPlayLog(); }, 60s));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM playlistlog WHERE uniqueid='while-away'")),
        QStringLiteral("1"));
    fConnection->SetActive(false);
}

TEST_F(DBConnectionPGTest, KilledServerDuringPostsLosesNoneAndDoublesNone)
{
    constexpr int kPosts = 200;
    std::atomic<int> logged { 0 };
    std::atomic<bool> killDone { false };
    // Plays go on while the server is killed; the second half is logged after the kill.
    std::thread player([&] {
        for (int i = 1; i <= kPosts; ++i) {
            // Play 101 waits for the kill, so plays 101 to 200 meet a dead server however fast the
            // thread runs.
            if (i == kPosts / 2 + 1)
                testsupport::WaitFor([&] { return killDone.load(); }, 180s);
            fConnection->LogPlay(true, fItem, true, QStringLiteral("play-%1").arg(i), 0);
            fConnection->LogPlay(false, fItem, true, QStringLiteral("play-%1").arg(i), 3);
            // Raised after both the start and the stop of a play have been handed over.
            logged = i;
        }
    });
    // The kill comes once 20 plays are logged, while the thread goes on logging and posts may be
    // under way.
    const bool midway = testsupport::WaitFor([&] { return logged >= 20; }, 120s);
    const bool killed = fServer->Run(QStringLiteral("kill"), QString());
    // Set even if the kill failed, since the player would otherwise sit out its whole time limit.
    // The join comes ahead of the ASSERTs, which return from the test: leaving with a joinable
    // thread would end the process.
    killDone = true;
    player.join();
    ASSERT_TRUE(midway);
    ASSERT_TRUE(killed) << fServer->Error.toStdString();
    // The second half was logged without a server, so entries have to be waiting.
    EXPECT_GT(fConnection->PendingPlayLogEntries(), 0);
    ASSERT_TRUE(fServer->Run(QStringLiteral("resume"), QString())) << fServer->Error.toStdString();
    ASSERT_TRUE(testsupport::WaitFor([&] { return fConnection->FlushPlayLog(); }, 120s));

    // Three counts against 200: the number of rows shows that no play was lost, the distinct IDs
    // that none was stored twice, and the rows with duration 3 that each stop found its start.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM playlistlog")), QString::number(kPosts));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT uniqueid) FROM playlistlog")),
        QString::number(kPosts));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM playlistlog WHERE duration=3")),
        QString::number(kPosts));
    // A start sent again (its answer lost) is stored once.
    fConnection->CreateOrReuseAccess(false)->ProcessRequestForStation(QStringLiteral("POST"),
        QStringLiteral("/playlistlog/start"), QStringLiteral("1"), {},
        JSON(QStringLiteral(R"({"Item": "%1", "PlaybackID": "play-7", "Station": "1"})")
                 .arg(fItemID)),
        nullptr);
    // "play-7" is already in the table, so the repeated start must leave the number of rows as it
    // was.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM playlistlog")), QString::number(kPosts));
}

} // namespace dbconnectiontest
