// The database server slot on a real SQLite music database, driven with curl (and a raw
// socket for what curl never sends) on loopback.

#include "AuthTestSupport.h"
#include "PlaylistCacheWait.h"
#include "SQLMusicDatabases.h"

#include "db/intf/DBAuthClientIntf.h"
#include "db/DBClientBackend.h"
#include "db/DBClientDatabase.h"
#include "db/intf/DBImportSettings.h"
#include "db/DBSimpleAuthManager.h"
#include "db/server/DBServerSlot.h"

#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/FileManager.h"

#include "app/DatabaseClients.h"
#include "app/DatabaseList.h"
#include "app/IdHTTPEx.h"
#include "app/IniFileConfiguration.h"
#include "app/PasswordHash.h"
#include "app/SimpleAuthAdministration.h"
#include "core/ConfigIntf.h"
#include "core/PersistentStorageIntf.h"
#include "platform/net/HTTPClient.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "core/TextRoutines.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include "app/IniFileConfiguration.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Runs a TDBServerSlot over a SQLite music database in a temporary folder and talks to it as
// clients do. SetUp builds the instance, the database with its users, the connection and the slot
// in that order. The helpers make addresses from the bound port and sign users in, and the tests
// send requests with curl, a raw socket or the program's own client classes. A request is judged
// by its reply and by what it leaves behind: files under fMusic, rows in the items table and lines
// in the slot's log. The last test checks name and address mapping alone, without a server.
const QString kPassword = QStringLiteral("Secret");

// The outcome of one curl run. Curl sets Status to -1 when no status line arrived, for instance
// because the connection was refused, so a failed run matches none of the expected codes.
struct TReply {
    int Status = 0;
    QByteArray Headers;
    QByteArray Body;
};

// curl with a bound; the status and headers come from -D, the body from stdout.
TReply Curl(QStringList iArguments)
{
    // Each run has a folder of its own, so headers left by an earlier call cannot be taken for
    // those of this one.
    testsupport::TempDir scratch;
    const QString headers = QDir(scratch.Path()).filePath(QStringLiteral("headers"));
    // The caller's arguments follow the fixed ones. "-sS" hides the progress display but keeps
    // error messages. "--fail" is left out on purpose of the comparison: the body of a 4xx reply
    // has to reach the test.
    iArguments = QStringList { QStringLiteral("-sS"), QStringLiteral("--max-time"),
        QStringLiteral("60"), QStringLiteral("-D"), headers }
        + iArguments;
    const TToolResult run = RunTool(QStringLiteral("curl"), iArguments);
    TReply reply;
    QFile file(headers);
    if (file.open(QIODevice::ReadOnly))
        reply.Headers = file.readAll();
    // The last status line: a "100 Continue" may come first.
    reply.Status = -1;
    // Each match overwrites the one before it. "HTTP/1.1 100 Continue" followed by "HTTP/1.1 409
    // Conflict" therefore gives 409.
    for (const QRegularExpressionMatch& status :
        QRegularExpression(QStringLiteral("HTTP/1.1 (\\d+)"))
            .globalMatch(QString::fromLatin1(reply.Headers)))
        reply.Status = status.captured(1).toInt();
    reply.Body = run.Output;
    return reply;
}

// Makes the folders on the way first, since opening a QFile does not create them. A failed ASSERT
// leaves this function only: the calling test is marked as failed but goes on.
void WriteFile(const QString& iPath, const QByteArray& iData)
{
    QDir().mkpath(QFileInfo(iPath).absolutePath());
    QFile f(iPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(iData);
}

// A file that cannot be opened reads as "<missing>", which keeps it apart from an empty file and
// shows up plainly in a failed comparison.
QByteArray ReadFile(const QString& iPath)
{
    QFile f(iPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// GoogleTest makes a new object for each test, so every test starts with its own folder, database
// and server. Besides the administrator there are three users with the same password: "editor" is
// a manager, "dj" has the level ulVTDJ and "reader" may only read. Tests pick the user by the
// right they want granted or refused.
class DBServerSlotTest : public testing::Test {
protected:
    void SetUp() override
    {
        fInstance = TSQLMusicInstance::New(fDir.Path() + u'/');
        fInstance->Factory().RegisterClass(
            IFileEncoder::IID, TInstanceObject::CreateAdapter(TBassFileEncoder::ClassInfo()), 0);
        fInstance->Factory().RegisterClass(IFileEncoderSettings::IID,
            TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
        fInstance->FileManager = Ref<IFileManager>(NewObject<TFileManager>(Instance()));
        // A loaded machine's server takes its time: what is tested is what it says, so the
        // clients' read time-out (the configured one) is generous.
        QDir().mkpath(fDir.Path() + QStringLiteral("/config"));
        fConfig = TIniFileConfiguration::Create(fDir.Path() + QStringLiteral("/config"));
        fInstance->UseConfig(fConfig.get());
        // The value counts milliseconds, so this is two minutes. The test of the configured
        // time-out writes 300 over it before it makes its client.
        fConfig->WriteInteger(QStringLiteral("Quorvane"), QStringLiteral("Options"),
            QStringLiteral("HTTPTimeout"), 120000);
        fMusic = fDir.Path() + QStringLiteral("/music");
        QDir().mkpath(fMusic);
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fDB->Setup(kAdminPassword, fMusic);
        const SQLConnectionPtr c = fDB->Connect();
        // The store makes the row of its scope.
        TDBSimpleAuthManager(Instance(), c);
        // Looks up the row that the manager above has just made, so the two cannot change places.
        // The users below are added under this scope.
        const int scope = ScopeID(c, QStringLiteral(""));
        const QString hash = TPasswordHash::Hash(kPassword, 1000);
        AddUser(c, scope, QStringLiteral("editor"), QStringLiteral("-"), hash,
            LevelText(Instance(), ulManager));
        AddUser(c, scope, QStringLiteral("dj"), QStringLiteral("-"), hash,
            LevelText(Instance(), ulVTDJ));
        AddUser(c, scope, QStringLiteral("reader"), QStringLiteral("-"), hash,
            LevelText(Instance(), ulReadOnly));
        fConnection = fDB->Configured(Instance(), kAdminPassword);
        fSlot = Ref<TDBServerSlot>(NewObject<TDBServerSlot>(Instance(), fConnection));
        // Port 0 lets the system choose a free port, so tests running side by side do not collide.
        // BoundPort gives the chosen number once the slot is active; 0 there means that it is not
        // listening, and the log is printed to tell why.
        fSlot->SetPort(0);
        fSlot->SetEnabled(true);
        fSlot->SetActive(true);
        ASSERT_NE(fSlot->BoundPort(), 0) << fSlot->GetLog().join(u'\n').toStdString();
    }
    // The slot is stopped and let go first, while the connection and the instance it was made with
    // still exist. TearDown also runs after a failed SetUp, when there may be no slot yet, hence
    // the test for null.
    void TearDown() override
    {
        if (fSlot)
            fSlot->SetActive(false);
        fSlot = nullptr;
        fConnection = nullptr;
        fInstance->Release();
    }

    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    QString Url(const QString& iPath) const
    {
        // iPath goes in as it stands, so it has to be percent-encoded already. The port must be
        // filled in first: once the path is in, a sequence such as "%20" in it would look like a
        // place marker to the next arg call.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(fSlot->BoundPort()).arg(iPath);
    }
    // Signs the user in at the token route and returns the access token. With "-d" curl sends a
    // POST and joins the fields with "&", but it encodes nothing, so a name or password with "&"
    // or "%" in it would not arrive as written. A refused sign-in is recorded as a failure without
    // ending the test.
    QString Token(const QString& iUser)
    {
        const TReply reply = Curl({ QStringLiteral("-d"), QStringLiteral("grant_type=password"),
            QStringLiteral("-d"), QStringLiteral("username=") + iUser, QStringLiteral("-d"),
            QStringLiteral("password=") + kPassword, Url(QStringLiteral("/auth/token")) });
        EXPECT_EQ(reply.Status, 200) << reply.Body.toStdString();
        const Ref<IPersistentObject> object = JSONUtf8ToPersistentStorage(reply.Body)->AsObject();
        EXPECT_EQ(object->FindString(QStringLiteral("token_type"), {}), QStringLiteral("bearer"));
        return object->FindString(QStringLiteral("access_token"), {});
    }
    // Signs in anew on each call. A test that is about to lock a user out has to fetch the header
    // beforehand.
    QStringList Bearer(const QString& iUser)
    {
        return { QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + Token(iUser) };
    }
    // The user name must not contain a colon, because curl splits this text at the first one.
    QStringList Basic(const QString& iUser, const QString& iPassword = kPassword)
    {
        return { QStringLiteral("-u"), iUser + u':' + iPassword };
    }
    // A socket connected to the server; -1 when it cannot connect.
    int ConnectToServer()
    {
        // SOCK_CLOEXEC keeps the socket out of curl and ffmpeg processes started meanwhile; a copy
        // held there would keep the connection open after the test has closed its own. On success
        // the caller has to close the socket.
        const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(fSlot->BoundPort());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return s;
        ::close(s);
        return -1;
    }
    // A client connection of the server's database, signed in as the editor.
    Ref<TDBClientDatabase> MakeClient()
    {
        // The client is set up but not connected. Tests call ConnectSync or SetActive when they
        // need the connection, while asking it for an authentication client works without either.
        Ref<TDBClientDatabase> client(NewObject<TDBClientDatabase>(Instance()));
        client->SetHost(QStringLiteral("127.0.0.1"));
        client->SetPort(fSlot->BoundPort());
        client->SetAuthMethod(amCredentials);
        client->SetAuthUser(QStringLiteral("editor"));
        client->SetAuthPassword(kPassword);
        client->SetDatabaseID(fConnection->GetDatabaseID());
        return client;
    }
    // Reads the table over a new connection of its own instead of asking the server, so it counts
    // the rows that were really committed.
    int ItemCount()
    {
        return QueryText(fDB->Connect(), QStringLiteral("SELECT COUNT(*) FROM items")).toInt();
    }
    // A tone of iSeconds.
    bool MakeTone(const QString& iPath, int iSeconds = 3)
    {
        // Makes a sine tone as 16-bit stereo at 44.1 kHz, so one second takes 44100 * 4 = 176400
        // bytes. The result is false when ffmpeg cannot be started, needs more than a minute or
        // reports an error.
        QDir().mkpath(QFileInfo(iPath).absolutePath());
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("sine=frequency=1000:duration=%1:sample_rate=44100").arg(iSeconds),
                QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"),
                QStringLiteral("pcm_s16le"), QStringLiteral("-y"), iPath });
        return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the database
    // and the slot that work in it.
    testsupport::TempDir fDir;
    QString fMusic;
    Ref<TIniFileConfiguration> fConfig;
    Ref<TSQLMusicInstance> fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<TDBServerSlot> fSlot;
};

// A request needs valid credentials, the "/api" prefix and version 1 together. After the two good
// requests, one by token and one by Basic, each row of the table breaks one of these conditions or
// asks a route for something it refuses.
TEST_F(DBServerSlotTest, SignsInEveryRequestAndSpeaksOneAPIVersion)
{
    const QStringList bearer = Bearer(QStringLiteral("editor"));
    TReply items = Curl(bearer + QStringList { Url(QStringLiteral("/api/v1/storages")) });
    EXPECT_EQ(items.Status, 200) << items.Body.toStdString();
    EXPECT_EQ(JSONUtf8ToPersistentStorage(items.Body)->GetType(), ptArray);
    EXPECT_EQ(Curl(Basic(QStringLiteral("editor"))
                  + QStringList { Url(QStringLiteral("/api/v1/storages")) })
                  .Status,
        200);

    struct TCase {
        const char* Name;
        QStringList Arguments;
        int Status;
        // Empty when the text is not compared, as for the 401 replies and for the backend's own
        // refusal, whose wording is checked elsewhere.
        const char* Body;
    };
    // A 401 has to name this realm, which contains the database ID. It is the answer to missing
    // credentials and to the administrator over Basic; credentials that were offered and found
    // wrong get 403 instead.
    const QString realm = QStringLiteral("Basic realm=\"QuorvaneDB %1\"").arg(fDB->DatabaseID());
    const TCase cases[] = {
        { "no credentials", { Url(QStringLiteral("/api/v1/storages")) }, 401, "" },
        { "the administrator over Basic",
            Basic(QStringLiteral("admin"), kAdminPassword)
                + QStringList { Url(QStringLiteral("/api/v1/storages")) },
            401, "" },
        { "a wrong password",
            Basic(QStringLiteral("editor"), QStringLiteral("nope"))
                + QStringList { Url(QStringLiteral("/api/v1/storages")) },
            403, "Access denied" },
        { "an unknown token",
            { QStringLiteral("-H"), QStringLiteral("Authorization: Bearer nope"),
                Url(QStringLiteral("/api/v1/storages")) },
            403, "Access denied" },
        { "API version 2", bearer + QStringList { Url(QStringLiteral("/api/v2/storages")) }, 400,
            "Invalid API Version 2, supported by this server: 1 to 1" },
        { "no API prefix", bearer + QStringList { Url(QStringLiteral("/storages")) }, 404,
            "Not found" },
        { "an old client",
            bearer
                + QStringList { QStringLiteral("-A"), QStringLiteral("Quorvane/6.1.4"),
                    Url(QStringLiteral("/api/v1/storages")) },
            400, "Incompatible API" },
        { "another grant",
            { QStringLiteral("-d"), QStringLiteral("grant_type=code"),
                Url(QStringLiteral("/auth/token")) },
            400, "Invalid grant_type" },
        { "a token for a wrong password",
            { QStringLiteral("-d"),
                QStringLiteral("grant_type=password&username=editor&password=x"),
                Url(QStringLiteral("/auth/token")) },
            403, "Access denied" },
        { "permissions by POST",
            bearer
                + QStringList { QStringLiteral("-X"), QStringLiteral("POST"),
                    Url(QStringLiteral("/api/v1/permissions")) },
            400, "Invalid method" },
        { "the backend's own refusal",
            Bearer(QStringLiteral("reader"))
                + QStringList { QStringLiteral("-X"), QStringLiteral("DELETE"),
                    Url(QStringLiteral("/api/v1/items/1")) },
            403, "" },
    };
    for (const TCase& c : cases) {
        const TReply reply = Curl(c.Arguments);
        EXPECT_EQ(reply.Status, c.Status) << c.Name << ": " << reply.Body.left(200).toStdString();
        if (*c.Body) {
            EXPECT_EQ(reply.Body, QByteArray(c.Body)) << c.Name;
        }
        if (c.Status == 401) {
            EXPECT_TRUE(reply.Headers.contains(realm.toUtf8()))
                << c.Name << reply.Headers.toStdString();
        }
    }

    const TReply capabilities
        = Curl(bearer + QStringList { Url(QStringLiteral("/api/v1/capabilities")) });
    const Ref<IPersistentArray> names = JSONUtf8ToPersistentStorage(capabilities.Body)->AsArray();
    // The count and both ends of the list are fixed, so a capability added, dropped or moved to
    // either end shows up here.
    ASSERT_EQ(names->GetCount(), 13);
    EXPECT_EQ(names->GetItem(0)->AsString()->GetValue(), QStringLiteral("EditStations"));
    EXPECT_EQ(names->GetItem(12)->AsString()->GetValue(), QStringLiteral("PlaylistAttributes"));
    const TReply permissions = Curl(Bearer(QStringLiteral("reader"))
        + QStringList { Url(QStringLiteral("/api/v1/permissions")) });
    EXPECT_TRUE(permissions.Body.contains("ReadOnly")) << permissions.Body.toStdString();
}

// Users made in the user administration sign in through the server with the password set
// there, its tokens stand for them, and the rights given there are what the routes allow.
TEST_F(DBServerSlotTest, TheUserAdministrationsUsersSignInAndGetTheirRights)
{
    // The administration works on a database connection of its own beside the running server. The
    // users it saves have to be able to sign in without a restart of the slot.
    TDBSimpleAuthManager store(Instance(), fDB->Connect());
    TSimpleAuthAdministration admin(store);
    // Number 0 loads a blank form for a new user, with the password entered twice as a person
    // would do it. SaveUser returns the user's number, which LoadUser and AddToken take further
    // down.
    const auto add
        = [&](const QString& iName, TDBUserLevel iLevel, TDBLibraryPermissions iLibrary) {
              TAuthUserEdit user = admin.LoadUser(0);
              user.Name = iName;
              user.Password = user.Repeated = QStringLiteral("Library-7");
              const Ref<IDBPermissions> rights = Supports<IDBPermissions>(user.Permissions);
              rights->SetUserLevel(iLevel);
              rights->SetLibraryPermissions(iLibrary);
              return admin.SaveUser(user);
          };
    // Collects each permission from lpAddItems to lpMoveFolders. The loop counts through the
    // numbers between the two, so a permission placed outside that range in the enumeration would
    // be left out.
    TDBLibraryPermissions all;
    for (int p = lpAddItems; p <= lpMoveFolders; ++p)
        all.Include(static_cast<TDBLibraryPermission>(p));
    // The three differ in one point each. The librarian has both the level and the rights, the
    // archivist lacks just the right to add folders, and the listener has all the rights but a
    // lower level. Their results 200, 403 and 403 show that a route wants the level and the right
    // together.
    add(QStringLiteral("librarian"), ulFolderManager, all);
    add(QStringLiteral("archivist"), ulFolderManager, all - TDBLibraryPermissions { lpAddFolders });
    const int listener = add(QStringLiteral("listener"), ulReadOnly, all);

    const QStringList newFolder = { QStringLiteral("-X"), QStringLiteral("POST"),
        QStringLiteral("-H"), QStringLiteral("Content-Type: application/json"),
        QStringLiteral("-d"), QStringLiteral("{\"Name\":\"New\",\"Parent\":\"root\"}"),
        Url(QStringLiteral("/api/v1/folders")) };
    struct TCase {
        const char* User;
        const char* Password;
        int TokenStatus;
        // 0 stands for a request that is not made: without a sign-in the loop goes on to the next
        // case before it would compare this.
        int FolderStatus;
    };
    const TCase cases[] = {
        { "librarian", "Library-7", 200, 200 },
        { "archivist", "Library-7", 200, 403 }, // no "Add folders"
        { "listener", "Library-7", 200, 403 }, // below the folder manager
        { "librarian", "library-7", 403, 0 },
    };
    for (const TCase& c : cases) {
        const TReply token = Curl({ QStringLiteral("-d"), QStringLiteral("grant_type=password"),
            QStringLiteral("-d"), QStringLiteral("username=") + QLatin1String(c.User),
            QStringLiteral("-d"), QStringLiteral("password=") + QLatin1String(c.Password),
            Url(QStringLiteral("/auth/token")) });
        EXPECT_EQ(token.Status, c.TokenStatus) << c.User << ": " << token.Body.toStdString();
        if (c.TokenStatus != 200)
            continue;
        // Sent with the password over Basic, not with the token just received, so the password set
        // in the administration is checked on both ways in.
        const TReply folder
            = Curl(Basic(QLatin1String(c.User), QLatin1String(c.Password)) + newFolder);
        EXPECT_EQ(folder.Status, c.FolderStatus) << c.User << ": " << folder.Body.toStdString();
    }

    // A token made in the administration signs in until the user loses the service.
    const QString token = admin.AddToken(listener);
    const QStringList storages = { QStringLiteral("-H"),
        QStringLiteral("Authorization: Bearer ") + token, Url(QStringLiteral("/api/v1/storages")) };
    EXPECT_EQ(Curl(storages).Status, 200);
    // The request before and after this change is the same one, token included: 200 first, then
    // 403 at once. The server must therefore not go on answering from a sign-in that it remembers.
    TAuthUserEdit revoked = admin.LoadUser(listener);
    revoked.HasScope = false;
    admin.SaveUser(revoked);
    EXPECT_EQ(Curl(storages).Status, 403);
}

TEST_F(DBServerSlotTest, ThrottlesFailedPasswordsPerUserAndNeverAToken)
{
    // Fetched before the failures begin. Once the name is locked, the right password is refused as
    // well and no new token could be had.
    const QStringList editorToken = Bearer(QStringLiteral("editor"));
    const QString storages = Url(QStringLiteral("/api/v1/storages"));
    // Stale tokens are no failed logins: the editor's password still counts from zero.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(
            Curl({ QStringLiteral("-H"), QStringLiteral("Authorization: Bearer stale"), storages })
                .Status,
            403);
    // Twelve refused tokens are more than the ten failures that lock a name, so this would be 429
    // if they were counted.
    EXPECT_EQ(Curl(Basic(QStringLiteral("editor")) + QStringList { storages }).Status, 200);
    // Ten wrong passwords, over Basic and the token route, lock the editor's name out here.
    for (int i = 0; i < 5; ++i) {
        // Each round adds two failures, one over Basic and one at the token route, so five rounds
        // make ten. The tenth is still answered with 403; the lock shows at the next attempt.
        EXPECT_EQ(Curl(Basic(QStringLiteral("editor"), QStringLiteral("wrong"))
                      + QStringList { storages })
                      .Status,
            403);
        EXPECT_EQ(Curl({ QStringLiteral("-d"),
                           QStringLiteral("grant_type=password&username=editor&password=wrong"),
                           Url(QStringLiteral("/auth/token")) })
                      .Status,
            403);
    }
    // The password is right this time. It gets 429 on both ways in, because the failures of the
    // two were added up under one name.
    EXPECT_EQ(Curl(Basic(QStringLiteral("editor")) + QStringList { storages }).Status, 429);
    EXPECT_EQ(Curl({ QStringLiteral("-d"),
                       QStringLiteral("grant_type=password&username=editor&password=") + kPassword,
                       Url(QStringLiteral("/auth/token")) })
                  .Status,
        429);
    // Everyone else at the address, and the editor's valid token, go on.
    EXPECT_EQ(Curl(editorToken + QStringList { storages }).Status, 200);
    EXPECT_EQ(Curl(Basic(QStringLiteral("dj")) + QStringList { storages }).Status, 200);
    // The reader signs in at the same token route and from the same address as the locked editor,
    // so the lock hangs on the name and on neither of these.
    EXPECT_EQ(Curl(Bearer(QStringLiteral("reader")) + QStringList { storages }).Status, 200);
}

// Half of the clients send a token and half a password, which the server has to check on each
// request. Every one of the 200 * 5 = 1000 requests has to be answered with 200; a connection
// refused under load counts as a failure too.
TEST_F(DBServerSlotTest, TwoHundredClientsSigningInBesideTokensAreAllAnswered)
{
    const SQLConnectionPtr c = fDB->Connect();
    for (int i = 0; i < 50; ++i)
        ExecWith(c,
            QStringLiteral("INSERT INTO items (title, artist, xmltype) VALUES ('Song %1', "
                           "'Band', 'Dummy')")
                .arg(i));
    // Both headers are made once, before the threads start, so that the threads spend their time
    // on the requests alone.
    const QByteArray bearer = "Authorization: Bearer " + Token(QStringLiteral("editor")).toUtf8();
    const QByteArray basic = "Authorization: Basic " + QByteArray("dj:Secret").toBase64();
    constexpr int kClients = 200;
    constexpr int kRequestsEach = 5;
    std::atomic<int> ready { 0 };
    std::atomic<int> answered { 0 };
    std::mutex lock;
    QStringList failures;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            ++ready;
            // A common starting line: each thread reports itself and waits until all 200 are
            // there, so that the connections arrive together. The result is ignored, so after 60
            // seconds a thread starts even if others are still missing.
            testsupport::WaitFor([&] { return ready == kClients; }, std::chrono::seconds(60));
            for (int r = 0; r < kRequestsEach; ++r) {
                const int s = ConnectToServer();
                if (s < 0) {
                    // The list is shared by all threads and QStringList has no locking of its own.
                    // The counter is atomic and needs no lock. A client without a connection gives
                    // up its remaining requests as well.
                    std::lock_guard guard(lock);
                    failures.append(QStringLiteral("no connection"));
                    return;
                }
                const timeval wait { 120, 0 };
                // Bounds each recv to two minutes. When the time is up recv returns -1, the loop
                // below ends and whatever has arrived is judged, so a server that hangs fails the
                // test instead of blocking it.
                setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                // "Connection: close" makes the server end the connection after its reply, so
                // reading until recv returns 0 gives the whole reply without looking at its
                // length. Odd clients use the password, even ones the token.
                const QByteArray request = "GET /api/v1/items?search=Song HTTP/1.1\r\nHost: x\r\n"
                    + (i % 2 ? basic : bearer) + "\r\nConnection: close\r\n\r\n";
                send(s, request.constData(), request.size(), MSG_NOSIGNAL);
                QByteArray reply;
                char buffer[65536];
                for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;)
                    reply.append(buffer, n);
                ::close(s);
                if (reply.startsWith("HTTP/1.1 200 ")) {
                    ++answered;
                } else {
                    std::lock_guard guard(lock);
                    failures.append(
                        QString::fromUtf8(reply.left(200) + " ... " + reply.right(200)));
                }
            }
        });
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(answered, kClients * kRequestsEach)
        << failures.size() << " failed, first: " << failures.mid(0, 3).join(u'\n').toStdString();
}

TEST_F(DBServerSlotTest, ServesDatesDeletesAndKeepsInsideTheStorage)
{
    WriteFile(fMusic + QStringLiteral("/Rock/a.mp3"), QByteArray(300000, 'a'));
    // The name "music2" begins with "music", the storage's own folder. A check that merely
    // compared the beginning of the path would take this file for one inside the storage.
    WriteFile(fDir.Path() + QStringLiteral("/music2/secret.mp3"), "secret");
    WriteFile(fDir.Path() + QStringLiteral("/secret.mp3"), "secret");
    const QStringList editor = Bearer(QStringLiteral("editor"));
    const QString base = QStringLiteral("/api/v1/storages/1/files/");

    const TReply file = Curl(editor + QStringList { Url(base + QStringLiteral("Rock/a.mp3")) });
    EXPECT_EQ(file.Status, 200);
    EXPECT_TRUE(file.Body == QByteArray(300000, 'a'));
    const TReply date
        = Curl(editor + QStringList { Url(base + QStringLiteral("Rock/a.mp3?date")) });
    // The date is a JSON string, so its quotes belong to the body. It has seconds but no fraction
    // and no time zone.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\"$"))
            .match(QString::fromUtf8(date.Body))
            .hasMatch())
        << date.Body.toStdString();

    struct TCase {
        const char* Name;
        QString Path;
        int Status;
        const char* Body;
    };
    // A path that leads out of the storage is refused as a bad request with 400, while a missing
    // file inside it gives 404. The encoded forms show that the check has to look at the decoded
    // path: "..%5C..%5Csecret.mp3" turns into two steps up written with backslashes.
    const TCase refusals[] = {
        { "a missing file", base + QStringLiteral("Rock/none.mp3?date"), 404, "File not found" },
        { "two parent segments", base + QStringLiteral("Rock/../../secret.mp3"), 400,
            "Invalid filename" },
        { "an encoded parent", base + QStringLiteral("%2e%2e/secret.mp3"), 400,
            "Invalid filename" },
        { "a sibling folder", base + QStringLiteral("../music2/secret.mp3"), 400,
            "Invalid filename" },
        { "backslashes", base + QStringLiteral("..%5C..%5Csecret.mp3"), 400, "Invalid filename" },
        { "an unknown storage", QStringLiteral("/api/v1/storages/9/files/a.mp3"), 400,
            "Invalid storage" },
    };
    for (const TCase& c : refusals) {
        // Without "--path-as-is" curl would resolve the "../" itself and send an address without
        // it, and the server's check would not be reached.
        const TReply reply
            = Curl(editor + QStringList { QStringLiteral("--path-as-is"), Url(c.Path) });
        EXPECT_EQ(reply.Status, c.Status) << c.Name << ": " << reply.Body.toStdString();
        EXPECT_TRUE(reply.Body.startsWith(c.Body)) << c.Name << ": " << reply.Body.toStdString();
        EXPECT_NE(reply.Body, "secret") << c.Name;
    }

    // Links inside the storage: one to a file outside, one to a folder outside, one to a
    // file of the storage itself.
    ASSERT_TRUE(QFile::link(
        fDir.Path() + QStringLiteral("/secret.mp3"), fMusic + QStringLiteral("/linked.mp3")));
    ASSERT_TRUE(
        QFile::link(fDir.Path() + QStringLiteral("/music2"), fMusic + QStringLiteral("/Outside")));
    ASSERT_TRUE(QFile::link(
        fMusic + QStringLiteral("/Rock/a.mp3"), fMusic + QStringLiteral("/inside.mp3")));
    const QStringList reader = Bearer(QStringLiteral("reader"));
    // These paths contain no parent segment, so the text alone gives nothing away; the server has
    // to follow the link to see that its target lies outside. Reading and deleting are both tried,
    // and the files behind the links must still be there afterwards.
    for (const char* name : { "linked.mp3", "Outside/secret.mp3" }) {
        const TReply reply = Curl(reader + QStringList { Url(base + QString::fromUtf8(name)) });
        EXPECT_EQ(reply.Status, 400) << name << ": " << reply.Body.toStdString();
        EXPECT_TRUE(reply.Body.startsWith("Invalid filename")) << name;
        const TReply removed = Curl(editor
            + QStringList { QStringLiteral("-X"), QStringLiteral("DELETE"),
                Url(base + QString::fromUtf8(name)) });
        EXPECT_EQ(removed.Status, 400) << name << ": " << removed.Body.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(fDir.Path() + QStringLiteral("/music2/secret.mp3")));
    EXPECT_TRUE(QFileInfo::exists(fDir.Path() + QStringLiteral("/secret.mp3")));
    // Links as such are not refused: this one ends at a file of the storage and is served like the
    // file itself.
    const TReply inside = Curl(reader + QStringList { Url(base + QStringLiteral("inside.mp3")) });
    EXPECT_EQ(inside.Status, 200);
    EXPECT_TRUE(inside.Body == QByteArray(300000, 'a'));
    // An upload into a linked folder would write outside the storage. The dj may upload files, so
    // the 400 is about the path and not about missing rights.
    const TReply intoLink = Curl(Bearer(QStringLiteral("dj"))
        + QStringList { QStringLiteral("-F"),
            QStringLiteral("file=@") + fDir.Path() + QStringLiteral("/secret.mp3"),
            QStringLiteral("-F"), QStringLiteral("filename=Outside/up.mp3"),
            Url(QStringLiteral("/api/v1/storages/1/files")) });
    EXPECT_EQ(intoLink.Status, 400) << intoLink.Body.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fDir.Path() + QStringLiteral("/music2/up.mp3")));

    const QStringList remove { QStringLiteral("-X"), QStringLiteral("DELETE"),
        Url(base + QStringLiteral("Rock/a.mp3")) };
    // The order of the three deletes matters. The dj's has to fail while the file is there to be
    // kept, the editor's removes it, and the repeated one finds nothing and gets 404.
    EXPECT_EQ(Curl(Bearer(QStringLiteral("dj")) + remove).Status, 403);
    EXPECT_TRUE(QFileInfo::exists(fMusic + QStringLiteral("/Rock/a.mp3")));
    const TReply deleted = Curl(editor + remove);
    EXPECT_EQ(deleted.Status, 200);
    EXPECT_EQ(deleted.Body, "\"OK\"");
    EXPECT_FALSE(QFileInfo::exists(fMusic + QStringLiteral("/Rock/a.mp3")));
    EXPECT_EQ(Curl(editor + remove).Status, 404);
}

TEST_F(DBServerSlotTest, NamesItselfServesTypesAndAnswersClientErrorsWith4xx)
{
    // The contents are a few letters and no audio at all, so the right type can come from nothing
    // but the extension.
    WriteFile(fMusic + QStringLiteral("/a.mp3"), "mp3");
    WriteFile(fMusic + QStringLiteral("/b.wav"), "wav");
    WriteFile(fMusic + QStringLiteral("/c.unknownext"), "?");
    const QStringList editor = Bearer(QStringLiteral("editor"));
    // Type is the beginning of the expected value. For WAV just "audio/" is fixed, because several
    // subtypes are in use for it; an extension nobody knows falls back to the general binary type.
    const struct {
        const char* Name;
        const char* Type;
    } files[] = { { "a.mp3", "audio/mpeg" }, { "b.wav", "audio/" },
        { "c.unknownext", "application/octet-stream" } };
    for (const auto& f : files) {
        const TReply reply = Curl(editor
            + QStringList {
                Url(QStringLiteral("/api/v1/storages/1/files/") + QString::fromUtf8(f.Name)) });
        EXPECT_EQ(reply.Status, 200) << f.Name;
        EXPECT_TRUE(reply.Headers.contains(QByteArray("Content-Type: ") + f.Type))
            << f.Name << ": " << reply.Headers.toStdString();
        // Expects a product name without a slash, then a slash and a version of three numbers, as
        // in "Name/1.2.3", closed by the end of the header line.
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\r\nServer: [^/\r\n]+/\d+\.\d+\.\d+\r\n)"))
                        .match(QString::fromLatin1(reply.Headers))
                        .hasMatch())
            << reply.Headers.toStdString();
    }

    // The item is put straight into the table so that the requests below are aimed at one that
    // exists. Otherwise a 404 for a missing item would also fall into the accepted range and hide
    // how the body was handled.
    const int id = QueryText(fDB->Connect(),
        QStringLiteral("INSERT INTO items (title, xmltype) VALUES ('x', 'Dummy') RETURNING idx"))
                       .toInt();
    ASSERT_GT(id, 0);
    const QString item = Url(QStringLiteral("/api/v1/items/%1").arg(id));
    const QString nested = fDir.Path() + QStringLiteral("/nested.json");
    // The text is valid JSON, nested 100000 levels deep: a parser that calls itself for each level
    // without a limit would run out of stack. It goes to curl as a file because 200000 bytes are
    // more than Linux takes in a single argument.
    WriteFile(nested, QByteArray(100000, '[') + QByteArray(100000, ']'));
    const struct {
        const char* Name;
        QStringList Arguments;
    } cases[] = {
        { "an empty item",
            { QStringLiteral("-X"), QStringLiteral("PUT"), QStringLiteral("-H"),
                QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"),
                QStringLiteral("{}"), item } },
        { "deeply nested JSON",
            { QStringLiteral("-X"), QStringLiteral("PUT"), QStringLiteral("-H"),
                QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"),
                u'@' + nested, item } },
        { "JSON that does not parse",
            { QStringLiteral("-X"), QStringLiteral("PUT"), QStringLiteral("-H"),
                QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"),
                QStringLiteral("{\"Class\":"), item } },
    };
    for (const auto& c : cases) {
        const TReply reply = Curl(editor + c.Arguments);
        // The exact code is left open. What counts is that bad input is answered as the client's
        // mistake and not as a failure of the server.
        EXPECT_GE(reply.Status, 400) << c.Name << ": " << reply.Body.left(300).toStdString();
        EXPECT_LT(reply.Status, 500) << c.Name << ": " << reply.Body.left(300).toStdString();
    }
}

TEST_F(DBServerSlotTest, UploadsCompleteFilesOnlyAndChecksRightsFirst)
{
    const QString source = fDir.Path() + QStringLiteral("/take.mp3");
    // The different ending makes a copy that lost its last bytes unequal to the source.
    const QByteArray data = QByteArray(200000, 'x') + "end";
    WriteFile(source, data);
    const QString files = Url(QStringLiteral("/api/v1/storages/1/files"));
    const QStringList dj = Bearer(QStringLiteral("dj"));

    // The field "filename" decides where the file goes and "item" carries the data for its library
    // entry. The folder "New" does not exist yet, so the upload has to make it.
    const TReply stored = Curl(dj
        + QStringList { QStringLiteral("-F"), QStringLiteral("file=@") + source,
            QStringLiteral("-F"), QStringLiteral("filename=New/take.mp3"), QStringLiteral("-F"),
            QStringLiteral("item={\"Title\":\"Take one\",\"ExternalID\":\"T1\"}"), files });
    ASSERT_EQ(stored.Status, 200) << stored.Body.toStdString();
    // The reply describes the stored item. Its Filename is the server's own path to the file, not
    // the place on disk.
    const Ref<IPersistentObject> item = JSONUtf8ToPersistentStorage(stored.Body)->AsObject();
    EXPECT_EQ(item->FindString(QStringLiteral("Filename"), {}),
        QStringLiteral("/storages/1/files/New/take.mp3"));
    EXPECT_EQ(item->FindString(QStringLiteral("Title"), {}), QStringLiteral("Take one"));
    EXPECT_TRUE(ReadFile(fMusic + QStringLiteral("/New/take.mp3")) == data);
    EXPECT_EQ(ItemCount(), 1);

    const QStringList replace { QStringLiteral("-F"),
        QStringLiteral("file=@") + fDir.Path() + QStringLiteral("/secret.mp3"),
        QStringLiteral("-F"), QStringLiteral("filename=New/take.mp3"), QStringLiteral("-F"),
        QStringLiteral("overwritePolicy=Replace"), files };
    // Has to be written before the first use of the list above: the list holds just the name, and
    // curl reads the file when it runs.
    WriteFile(fDir.Path() + QStringLiteral("/secret.mp3"), "other");
    // Replacing needs a manager; the refused upload leaves the old file as it was.
    EXPECT_EQ(Curl(dj + replace).Status, 403);
    EXPECT_TRUE(ReadFile(fMusic + QStringLiteral("/New/take.mp3")) == data);
    EXPECT_EQ(Curl(Bearer(QStringLiteral("reader")) + replace).Status, 403);
    const TReply replaced = Curl(Bearer(QStringLiteral("editor")) + replace);
    EXPECT_EQ(replaced.Status, 200) << replaced.Body.toStdString();
    EXPECT_EQ(ReadFile(fMusic + QStringLiteral("/New/take.mp3")), "other");
    // The replaced file keeps its item: no second row for it.
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(JSONUtf8ToPersistentStorage(replaced.Body)
                  ->AsObject()
                  ->FindString(QStringLiteral("ID"), {}),
        item->FindString(QStringLiteral("ID"), {}));

    // The same name again gets a name of its own.
    const TReply renamed = Curl(dj
        + QStringList { QStringLiteral("-F"), QStringLiteral("file=@") + source,
            QStringLiteral("-F"), QStringLiteral("filename=New/take.mp3"), files });
    // No overwrite policy was sent, so both files are kept. The number goes before the extension,
    // and the reply gives the name really used: "take.mp3" comes back as "take (1).mp3".
    EXPECT_EQ(JSONUtf8ToPersistentStorage(renamed.Body)
                  ->AsObject()
                  ->FindString(QStringLiteral("Filename"), {}),
        QStringLiteral("/storages/1/files/New/take (1).mp3"));

    // The library's own refusals, with their texts.
    const TReply sameExternal = Curl(dj
        + QStringList { QStringLiteral("-F"), QStringLiteral("file=@") + source,
            QStringLiteral("-F"), QStringLiteral("filename=Other/take.mp3"), QStringLiteral("-F"),
            QStringLiteral("item={\"ExternalID\":\"T1\"}"), files });
    // The external ID "T1" belongs to the first upload. The refusal is a conflict, and its text
    // names the database ID of the item that already has it.
    EXPECT_EQ(sameExternal.Status, 409);
    EXPECT_EQ(sameExternal.Body,
        "Item with External ID already exists in database: T1 (ID "
            + item->FindString(QStringLiteral("DatabaseID"), {}).toUtf8() + ")");
    const TReply unknown = Curl(dj
        + QStringList { QStringLiteral("-F"), QStringLiteral("file=@") + source,
            QStringLiteral("-F"), QStringLiteral("filename=x.mp3"),
            Url(QStringLiteral("/api/v1/storages/9/files")) });
    EXPECT_EQ(unknown.Status, 400);
    EXPECT_EQ(unknown.Body, "Unknown storage: 9");
    // The folder "Other" was asked for by the upload with the external ID already in use. The
    // whole file had been sent, yet nothing of it may stay.
    EXPECT_FALSE(QFileInfo::exists(fMusic + QStringLiteral("/Other/take.mp3")));

    // One step up from the storage is the test's own folder, so this file would land beside
    // "music" if the name were taken as it is.
    const TReply climbing = Curl(dj
        + QStringList { QStringLiteral("-F"), QStringLiteral("file=@") + source,
            QStringLiteral("-F"), QStringLiteral("filename=../escape.mp3"), files });
    EXPECT_EQ(climbing.Status, 400) << climbing.Body.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fDir.Path() + QStringLiteral("/escape.mp3")));
    EXPECT_EQ(
        Curl(dj + QStringList { QStringLiteral("-F"), QStringLiteral("filename=x.mp3"), files })
            .Body,
        "No file data found");

    // A body cut off inside the file part, and a client that stops sending: no file.
    const QByteArray cut
        = "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"cut.mp3\"\r\n\r\n"
        + QByteArray(5000, 'c');
    // As HTTP this request is complete, since curl announces exactly the length it sends. What is
    // missing is the closing boundary "--b--", so the server has to notice the cut in the
    // multipart data itself.
    const TReply incomplete = Curl(dj
        + QStringList { QStringLiteral("-H"),
            QStringLiteral("Content-Type: multipart/form-data; boundary=b"),
            QStringLiteral("--data-binary"), QString::fromLatin1(cut), files });
    EXPECT_EQ(incomplete.Status, 400);
    {
        const int s = ConnectToServer();
        ASSERT_GE(s, 0);
        // Here the length is broken instead: the header promises 100000 bytes, a little over 5000
        // follow, and then the connection is closed.
        const QByteArray request = "POST /api/v1/storages/1/files HTTP/1.1\r\nHost: x\r\n"
                                   "Authorization: Basic "
            + QByteArray("dj:Secret").toBase64()
            + "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: 100000\r\n\r\n"
            + cut;
        ASSERT_EQ(send(s, request.constData(), request.size(), MSG_NOSIGNAL), request.size());
        ::close(s);
    }
    // The server saw the short stream end: its access line is written.
    testsupport::WaitFor(
        [&] { return fSlot->GetLog().join(u'\n').contains(QStringLiteral(" 400 ")); });
    EXPECT_FALSE(QFileInfo::exists(fMusic + QStringLiteral("/cut.mp3")));
    // Hidden files are listed too, so that an unfinished temporary file with a leading dot would
    // be found. The stored files lie in "New"; the storage's top folder has to be empty of files.
    const QStringList left = QDir(fMusic).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    // The two are the first upload and its renamed copy. Replacing kept the existing row, and none
    // of the refused uploads added one.
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_EQ(QDir(fMusic + QStringLiteral("/New")).entryList(QDir::Files | QDir::Hidden),
        QStringList({ QStringLiteral("take (1).mp3"), QStringLiteral("take.mp3") }));
}

TEST_F(DBServerSlotTest, ALargeUploadArrivesWholeThroughItsTemporaryFile)
{
    // Over the size that the server keeps in memory, with a field after the file part.
    QByteArray data(9 << 20, '\0');
    // Bytes that vary over the file make a lost, repeated or swapped block visible, which a
    // constant filling would not. The first three are 0, 221 and 187, taken modulo 256. The file
    // has 9 * 1048576 = 9437184 bytes.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 7919) >> 3);
    const QString source = fDir.Path() + QStringLiteral("/long.mp3");
    WriteFile(source, data);
    // The "filename" field follows the file's bytes, so the server learns the destination after it
    // has already taken in the whole file.
    const TReply stored = Curl(Bearer(QStringLiteral("dj"))
        + QStringList { QStringLiteral("-F"), QStringLiteral("file=@") + source,
            QStringLiteral("-F"), QStringLiteral("filename=Long/long.mp3"),
            Url(QStringLiteral("/api/v1/storages/1/files")) });
    ASSERT_EQ(stored.Status, 200) << stored.Body.toStdString();
    EXPECT_TRUE(ReadFile(fMusic + QStringLiteral("/Long/long.mp3")) == data);
    EXPECT_EQ(ItemCount(), 1);
}

TEST_F(DBServerSlotTest, TranscodesOnTheFlyAndServesTheCacheTheSecondTime)
{
    ASSERT_TRUE(MakeTone(fMusic + QStringLiteral("/tone.wav")));
    TDBServerTranscodeSettings high = fSlot->GetTranscodeSettings(aqHigh);
    high.Enabled = true;
    high.CacheFolder = fDir.Path() + QStringLiteral("/cache");
    // WAV makes the outcome easy to recognise: the converted file begins with "RIFF", and its name
    // in the cache ends in ".wav".
    high.FileEncoderSettings->SetAudioFormat(effWAV16);
    fSlot->SetTranscodeSettings(aqHigh, high);
    // The slot still has to be listening after its settings were changed. The addresses below are
    // made from the port it has now.
    ASSERT_NE(fSlot->BoundPort(), 0);
    const QStringList editor = Bearer(QStringLiteral("editor"));
    const QString url = Url(QStringLiteral("/api/v1/storages/1/files/tone.wav?quality=HIGH"));

    // While the encoder is running the final length is not known, so the reply comes in chunks;
    // the same run fills the cache. The quality is written "HIGH" here, so its case must not
    // matter.
    const TReply first = Curl(editor + QStringList { url });
    EXPECT_EQ(first.Status, 200);
    EXPECT_TRUE(first.Headers.contains("Transfer-Encoding: chunked"))
        << first.Headers.toStdString();
    EXPECT_TRUE(first.Body.startsWith("RIFF")) << first.Body.left(4).toHex().toStdString();
    // Exactly one file: a temporary one left beside the result would be counted, hidden or not.
    const QStringList cached = QDir(high.CacheFolder).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(cached.size(), 1) << cached.join(u' ').toStdString();
    EXPECT_TRUE(cached[0].endsWith(QStringLiteral(".wav")));

    const TReply second = Curl(editor + QStringList { url });
    // Now the finished file is sent from the cache, so its length is known and the reply needs no
    // chunks. The bytes have to equal those of the first reply.
    EXPECT_FALSE(second.Headers.contains("chunked")) << second.Headers.toStdString();
    EXPECT_TRUE(second.Headers.contains("Content-Length:"));
    EXPECT_TRUE(second.Body == first.Body);

    // An unknown quality, and one not enabled, send the original.
    const QByteArray original = ReadFile(fMusic + QStringLiteral("/tone.wav"));
    // "best" is no quality the server knows. "low" is one, but this test has enabled just the high
    // one.
    EXPECT_TRUE(
        Curl(editor
            + QStringList { Url(QStringLiteral("/api/v1/storages/1/files/tone.wav?quality=best")) })
            .Body
        == original);
    EXPECT_TRUE(
        Curl(editor
            + QStringList { Url(QStringLiteral("/api/v1/storages/1/files/tone.wav?quality=low")) })
            .Body
        == original);
}

// A client that reads the first bytes of a transcoded download and goes: the encoding
// stops, unless it fills the cache, which then is complete.
TEST_F(DBServerSlotTest, ATranscodeWhoseClientWentAwayStopsUnlessItIsCached)
{
    // Two minutes make about 21 MB, more than the connection's buffers are likely to take, so the
    // server is still busy with the reply when the client leaves after 64 bytes.
    ASSERT_TRUE(MakeTone(fMusic + QStringLiteral("/long.wav"), 120));
    TDBServerTranscodeSettings low = fSlot->GetTranscodeSettings(aqLow);
    low.Enabled = true;
    low.FileEncoderSettings->SetAudioFormat(effWAV16);
    fSlot->SetTranscodeSettings(aqLow, low);
    const QByteArray request = "GET /api/v1/storages/1/files/long.wav?quality=low HTTP/1.1\r\n"
                               "Host: x\r\nAuthorization: Bearer "
        + Token(QStringLiteral("editor")).toUtf8() + "\r\n\r\n";
    // MSG_WAITALL waits for the full 64 bytes, so the reply has surely begun before the socket is
    // closed. The ASSERTs leave this lambda only, not the test.
    auto readAndGo = [&] {
        const int s = ConnectToServer();
        ASSERT_GE(s, 0);
        ASSERT_EQ(send(s, request.constData(), request.size(), MSG_NOSIGNAL), request.size());
        char head[64];
        ASSERT_GT(recv(s, head, sizeof head, MSG_WAITALL), 0);
        EXPECT_TRUE(QByteArray(head, sizeof head).startsWith("HTTP/1.1 200"));
        ::close(s);
    };
    readAndGo();
    const auto stopped = [&] {
        return fSlot->GetLog().join(u'\n').contains(
            QStringLiteral("stopped: the client went away"));
    };
    EXPECT_TRUE(testsupport::WaitFor(stopped, std::chrono::seconds(60)));

    low.CacheFolder = fDir.Path() + QStringLiteral("/cache");
    fSlot->SetTranscodeSettings(aqLow, low);
    // The log still holds the line from the first round, so looking for the text would prove
    // nothing. The number of its occurrences has to stay the same instead.
    const int before = fSlot->GetLog().join(u'\n').count(QStringLiteral("stopped: the client"));
    readAndGo();
    // A cached file is named after the MD5 of the source's full path, with the extension of the
    // target format.
    const QString cached = fDir.Path() + QStringLiteral("/cache/")
        + MD5HexLower(fMusic + QStringLiteral("/long.wav")) + QStringLiteral(".wav");
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return QFileInfo::exists(cached); }, std::chrono::seconds(60)));
    // Complete: the header and two minutes of 16-bit stereo at 44.1 kHz.
    EXPECT_GE(QFileInfo(cached).size(), 120LL * 44100 * 4);
    EXPECT_EQ(fSlot->GetLog().join(u'\n').count(QStringLiteral("stopped: the client")), before);
}

// The client side of the API against the real server: the request mapping, the server's
// refusals as they were, and credentials that never travel in an address.
TEST_F(DBServerSlotTest, TheClientBackendSpeaksTheServersAPI)
{
    const QString api = TDBClientBackend::APIBase(Url(QString()));
    Ref<TDBClientBackend> editor(NewObject<TDBClientBackend>(
        Instance(), TDBAuthData::NewCredentials(QStringLiteral("editor"), kPassword), api));
    TDBRequest storages;
    storages.Method = QStringLiteral("GET");
    storages.Document = QStringLiteral("/storages");
    storages.Station = QStringLiteral("2");
    storages.Parameters = CreateStrings();
    storages.Parameters->Add(QStringLiteral("search=M\u00fcller"));
    // Contradicts the request's Station on purpose. The logged address has "station=2" and no 9,
    // so the field wins over the parameter. The search text appears there as UTF-8, with the
    // umlaut as "%C3%BC".
    storages.Parameters->Add(QStringLiteral("station=9"));
    const Ref<IPersistentStorage> list = editor->ProcessRequest(storages, nullptr);
    ASSERT_EQ(list->GetType(), ptArray);
    EXPECT_EQ(list->AsArray()->GetCount(), 1);
    EXPECT_TRUE(fSlot->GetLog().join(u'\n').contains(
        QStringLiteral("\"GET /api/v1/storages?search=M%C3%BCller&station=2 HTTP/1.1\" 200")))
        << fSlot->GetLog().join(u'\n').right(400).toStdString();

    // An upload document goes as "$doc" after the station.
    TDBRequest post;
    post.Method = QStringLiteral("POST");
    post.Document = QStringLiteral("/items");
    post.Station = QStringLiteral("1");
    post.UploadDocument = JSONToPersistentStorage(
        QStringLiteral("{\"Class\":\"File\",\"Title\":\"Posted\",\"Filename\":"
                       "\"/storages/1/files/p.mp3\"}"));
    const Ref<IPersistentStorage> id = editor->ProcessRequest(post, nullptr);
    ASSERT_TRUE(id);
    TDBRequest get;
    get.Method = QStringLiteral("GET");
    // The new item's ID may come back as a JSON number or as a string, and both are turned into
    // the path of the item.
    get.Document = QStringLiteral("/items/")
        + (id->GetType() == ptNumber ? QString::number(id->AsNumber()->GetValue())
                                     : id->AsString()->GetValue());
    EXPECT_TRUE(PersistentStorageToJSONUtf8(editor->ProcessRequest(get, nullptr), false)
                    .contains("Posted"));
    // The library list through the server, search text as it was typed.
    const auto search = [&](const QString& iText) {
        TDBRequest r;
        r.Method = QStringLiteral("GET");
        r.Document = QStringLiteral("/items");
        r.Station = QStringLiteral("1");
        r.Parameters = CreateStrings();
        r.Parameters->Add(QStringLiteral("search=") + iText);
        r.Parameters->Add(QStringLiteral("fields=Title,FullText"));
        return PersistentStorageToJSONUtf8(editor->ProcessRequest(r, nullptr), false);
    };
    // "oste" stands in the middle of "Posted", so the search is not bound to the beginnings of
    // words.
    EXPECT_TRUE(search(QStringLiteral("oste")).contains("Posted"));
    // The signs are text to be found and nothing more. As a wildcard, "P%d" would fit "Posted"; an
    // "&" left unencoded would end the parameter early; the quotes must not break the query. No
    // item has this text, so the list is empty.
    EXPECT_EQ(search(QStringLiteral("P%d & 'x'; --")), QByteArray("[]"));

    // A token from the client's own sign-in; a wrong password is refused as the server
    // said it.
    const Ref<IDBAuthClient> auth = MakeClient()->CreateAuthClient();
    // Both start with a value so that the failed sign-in can be seen to clear them. A caller that
    // ignored the error would otherwise go on with an old token.
    QString refresh = QStringLiteral("stale");
    QString token = QStringLiteral("stale");
    try {
        auth->RequestToken(QStringLiteral("reader"), QStringLiteral("nope"), refresh, token);
        ADD_FAILURE() << "a wrong password gave a token";
    } catch (const EDBBackendException& e) {
        EXPECT_EQ(e.Code(), 403);
        EXPECT_EQ(e.Content(), QStringLiteral("Access denied"));
    }
    EXPECT_TRUE(token.isEmpty() && refresh.isEmpty());
    auth->RequestToken(QStringLiteral("reader"), kPassword, refresh, token);
    ASSERT_FALSE(token.isEmpty());

    // The server's refusals arrive with their status and body.
    Ref<TDBClientBackend> reader(
        NewObject<TDBClientBackend>(Instance(), TDBAuthData::NewToken(token), api));
    EXPECT_EQ(reader->GetPermissions()->GetUserLevel(), ulReadOnly);
    // Copied from the request for the item posted above, so the item exists. The refusal is then
    // about the reader's level and cannot be a 404.
    TDBRequest remove = get;
    remove.Method = QStringLiteral("DELETE");
    try {
        reader->ProcessRequest(remove, nullptr);
        ADD_FAILURE() << "the delete was not refused";
    } catch (const EDBBackendException& e) {
        EXPECT_EQ(e.Code(), 403);
        EXPECT_TRUE(e.Content().startsWith(QStringLiteral("You must be")))
            << e.Content().toStdString();
    }
    get.Document = QStringLiteral("/items/999999");
    try {
        editor->ProcessRequest(get, nullptr);
        ADD_FAILURE() << "a missing item was found";
    } catch (const EDBBackendException& e) {
        EXPECT_EQ(e.Code(), 404);
    }
    // By now the password has been sent over Basic and through the token route. The log records
    // addresses, so this also shows that the password was in none of them.
    EXPECT_FALSE(fSlot->GetLog().join(u'\n').contains(kPassword));
}

// The client connection against the real server: files of its storages uploaded, dated,
// fetched and deleted by their "dbserver:" names, with the quality of the purpose.
// The client keeps to the configured HTTP time-out: a server that takes the connection
// and never answers fails the request once it has passed.
TEST_F(DBServerSlotTest, TheClientBackendKeepsToTheConfiguredHTTPTimeout)
{
    // Listening, never accepting: the system takes the connection and the request.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address is bound with port 0, so the system picks a free one. getsockname then fills in
    // its number for the client's address below.
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // 300 milliseconds replace the two minutes from SetUp. This has to be written before the
    // client is made and asked.
    fConfig->WriteInteger(
        QStringLiteral("Quorvane"), QStringLiteral("Options"), QStringLiteral("HTTPTimeout"), 300);
    Ref<TDBClientBackend> client(NewObject<TDBClientBackend>(Instance(),
        TDBAuthData::NewCredentials(QStringLiteral("editor"), kPassword),
        TDBClientBackend::APIBase(
            QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port)))));
    TDBRequest storages;
    storages.Method = QStringLiteral("GET");
    storages.Document = QStringLiteral("/storages");
    QElapsedTimer waited;
    waited.start();
    try {
        client->ProcessRequest(storages, nullptr);
        FAIL() << "a server that never answers answered";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("Read timed out."));
    }
    // The bound: the default time-out (10 s), which is what a client that ignored the
    // configured one would have waited.
    EXPECT_LT(waited.elapsed(), TIdHTTPEx::DefaultReadTimeout);
    close(silent);
}

// Files imported together through the server go one by one: each lands, or keeps the
// server's refusal as its own error while the others land.
TEST_F(DBServerSlotTest, FilesImportedTogetherThroughTheServerLandOrFailEachOnItsOwn)
{
    const Ref<TDBClientDatabase> client = MakeClient();
    client->ConnectSync(amCredentials, QString(), QString());
    const Ref<IDBAccess> access = client->CreateAccess(false);
    testsupport::TempDir sources;
    // The first two share their file name and differ in the source folder alone. In the storage
    // both would be "one.mp3", so the second meets the first. The third shows that a refusal in
    // the middle does not stop the rest.
    const char* const names[] = { "a/one.mp3", "b/one.mp3", "a/two.mp3" };
    std::vector<TDBImportFileRequest> files;
    for (const char* name : names) {
        const QString path = sources.Path() + u'/' + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("audio of ") + name);
        // Closing writes out what is still buffered, so the file on disk is complete before it is
        // handed on by name.
        f.close();
        TDBImportFileRequest request;
        request.Filename = path;
        request.Item
            = Supports<IPlaylistItem>(Instance()->GetFactory()->CreateFilePlaylistItem(path, {}));
        files.push_back(request);
    }
    Ref<IDBImportSettings> settings(NewObject<TDBImportSettings>(Instance()));
    settings->SetStorage(QStringLiteral("1"));
    // Skip turns the name clash into a refusal. With a policy that renames, the second file would
    // land as well.
    settings->SetOverwritePolicy(opSkip);
    // The results come back in the same vector: a file that landed has its Stored item, a refused
    // one has the reason in Error.
    access->ImportFiles(files, QStringLiteral("1"), QString(), settings);
    ASSERT_TRUE(files[0].Stored) << files[0].Error.toStdString();
    EXPECT_FALSE(files[1].Stored);
    EXPECT_FALSE(files[1].Error.isEmpty());
    ASSERT_TRUE(files[2].Stored) << files[2].Error.toStdString();
    // The contents tell which source won: "one.mp3" still holds the text of "a/one.mp3", so the
    // refused file has not touched it.
    EXPECT_TRUE(ReadFile(fMusic + QStringLiteral("/one.mp3")) == "audio of a/one.mp3");
    EXPECT_TRUE(ReadFile(fMusic + QStringLiteral("/two.mp3")) == "audio of a/two.mp3");
    // Loads the item again by its database ID. The library has to know the file under the same
    // name that the import handed back.
    EXPECT_EQ(
        access->CreatePlaylistItem(Supports<IPlaylistItem>(files[2].Stored)->GetDatabaseID(), false)
            ->AsFile()
            ->GetFilename(),
        files[2].Stored->GetFilename());
}

TEST_F(DBServerSlotTest, TheClientConnectionWorksWithTheServersFiles)
{
    const Ref<TDBClientDatabase> client = MakeClient();
    // The braces set each purpose to the value zero, and just apOnAir is changed. That is why
    // apPFL is expected to read as aqDefault.
    TAudioQualityMapping qualities {};
    qualities[apOnAir] = aqHigh;
    client->SetAudioQualityMapping(qualities);
    // The mapping survives the configuration.
    Ref<TDBClientDatabase> copy(NewObject<TDBClientDatabase>(Instance()));
    copy->SetConfig(client->GetConfig());
    EXPECT_EQ(copy->GetAudioQualityMapping()[apOnAir], aqHigh);
    EXPECT_EQ(copy->GetAudioQualityMapping()[apPFL], aqDefault);

    client->ConnectSync(amCredentials, QString(), QString());
    const Ref<IDBAccess> access = client->CreateAccess(false);
    const QByteArray data = QByteArray(3000, 'u') + "end";
    QBuffer stream;
    stream.setData(data);
    stream.open(QIODevice::ReadOnly);
    const Ref<IFilePlaylistItem> item
        = Instance()->GetFactory()->CreateFilePlaylistItem(QStringLiteral("up.mp3"), {});
    Supports<IPlaylistItem>(item)->SetTitle(QStringLiteral("Uploaded"));
    const Ref<IFilePlaylistItem> stored
        = access->UploadFileFromStream(stream, data.size(), item, QStringLiteral("1"),
            QStringLiteral("Up/up \u00e9.mp3"), QString(), QString(), opRename, nullptr);
    const QString name = stored->GetFilename();
    // The client's name for a file on the server consists of the scheme, the database ID, the
    // storage and the path within it. The path keeps its space and its accented letter here; they
    // are encoded when an address is made of it.
    EXPECT_EQ(name, QStringLiteral("dbserver:%1:1:Up/up \u00e9.mp3").arg(access->GetDatabaseID()));
    EXPECT_EQ(Supports<IPlaylistItem>(stored)->GetTitle(), QStringLiteral("Uploaded"));
    EXPECT_TRUE(ReadFile(fMusic + QStringLiteral("/Up/up \u00e9.mp3")) == data);

    // The same name with Skip: the server's refusal as it was.
    stream.seek(0);
    try {
        access->UploadFileFromStream(stream, data.size(), item, QStringLiteral("1"),
            QStringLiteral("Up/up \u00e9.mp3"), QString(), QString(), opSkip, nullptr);
        ADD_FAILURE() << "the upload over an existing file was not refused";
    } catch (const EDBBackendException& e) {
        EXPECT_EQ(e.Code(), 409);
    }

    TDateTime date = 0;
    ASSERT_TRUE(access->GetFileDate(name, date));
    // Times are counted in days, so 1.0 / 24 is one hour. That is ample for a slow machine but too
    // little for a date that is several hours off because of a time zone.
    EXPECT_NEAR(date, DateTimeFromQDateTime(QDateTime::currentDateTime()), 1.0 / 24);

    // The address carries no credentials; the request for it gets them as a header.
    QString url;
    ASSERT_TRUE(client->ResolveDBUrl(name, apOnAir, url, true));
    EXPECT_EQ(url, Url(QStringLiteral("/api/v1/storages/1/files/Up/up%20%C3%A9.mp3?quality=high")));
    ASSERT_TRUE(client->ResolveDBUrl(name, apPFL, url, true));
    EXPECT_TRUE(url.endsWith(QStringLiteral("?quality=default"))) << url.toStdString();
    EXPECT_FALSE(
        client->ResolveDBUrl(QStringLiteral("dbserver:other:1:a.mp3"), apOnAir, url, true));
    THTTPClientRequest request;
    request.URL = Url(QStringLiteral("/api/v1/storages/1/files/Up/up%20%C3%A9.mp3"));
    ASSERT_TRUE(client->AuthorizeRequest(request.URL, request));
    EXPECT_TRUE(THTTPClient().Perform(request) == data);
    // Another host and port than the client's own server. The call has to decline and leave the
    // request untouched, because the password must not go to a server it does not belong to.
    THTTPClientRequest elsewhere;
    EXPECT_FALSE(client->AuthorizeRequest(
        QStringLiteral("http://127.0.0.2:9/api/v1/storages/1/files/a"), elsewhere));
    EXPECT_TRUE(elsewhere.Password.isEmpty());

    // The file manager opens the name as the audio engine does: through the instance's
    // database list, downloading with the credentials as a header.
    InstallDatabaseClientWalk();
    fInstance->Databases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Instance()));
    fInstance->Databases->Add(Ref<IInterface>(static_cast<IDatabase*>(client.get())));
    const Ref<IFileData> opened
        = Instance()->GetFileManager()->CreateFileDataForFile(name, apOnAir, false);
    // The download goes on after the file has been opened. Size and contents are compared when it
    // is complete.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !opened->IsIncomplete(); }))
        << opened->GetSummary().toStdString();
    ASSERT_EQ(opened->GetSize(), data.size());
    QByteArray read(data.size(), '\0');
    EXPECT_EQ(opened->Read(0, read.data(), std::int32_t(read.size())), read.size());
    EXPECT_TRUE(read == data);
    EXPECT_TRUE(fSlot->GetLog().join(u'\n').contains(QStringLiteral("?quality=high")));

    access->DeleteFile(name);
    EXPECT_FALSE(QFileInfo::exists(fMusic + QStringLiteral("/Up/up \u00e9.mp3")));
    // A file that is gone gives false here and no exception.
    EXPECT_FALSE(access->GetFileDate(name, date));
    EXPECT_FALSE(fSlot->GetLog().join(u'\n').contains(kPassword));
}

// A station on the client keeps its hour playlists while the server is stopped, from the
// playlist cache, and reaches the server again on the same connection once it is back.
TEST_F(DBServerSlotTest, TheClientPlaysFromItsCacheWhileTheServerRestarts)
{
    const TDateTime eleven = EncodeDateTime(2026, 12, 19, 11, 0);
    // Works directly on the server's database connection and not over HTTP, so playlists can still
    // be saved while the slot is stopped.
    const Ref<IDBAccess> server = fConnection->CreateAccess(false);
    auto save = [&](const QString& iTitle) {
        Ref<IPlaylist> playlist = Instance()->GetFactory()->CreatePlaylist();
        Ref<IPlaylistItem> item = Instance()->GetFactory()->CreatePlaylistItemFromPersistentObject(
            JSONToPersistentStorage(QStringLiteral("{\"Class\":\"File\",\"Filename\":"
                                                   "\"/storages/1/files/a.mp3\"}"))
                ->AsObject());
        item->SetTitle(iTitle);
        playlist->Add(item);
        server->SavePlaylist(server->GetDefaultStation(), eleven, 0, playlist);
    };
    save(QStringLiteral("eleven"));

    fInstance->RunMode = rmPlayout;
    const Ref<TDBClientDatabase> client = MakeClient();
    // The clock stands at 10:20, so with three hours to keep, the playlist for eleven o'clock
    // belongs to the hours that the cache fetches ahead.
    client->SetClock([] { return EncodeDateTime(2026, 12, 19, 10, 20); });
    client->SetPlaylistCacheHours(3);
    client->SetActive(true);
    // The cache has to be filled before the server stops. Without a finished pass there would be
    // nothing to play from, and the test would depend on timing.
    ASSERT_TRUE(WaitForPlaylistCachePass(*client));
    ASSERT_EQ(client->GetPlaylist(eleven, 0)->GetItem(0)->GetTitle(), QStringLiteral("eleven"));

    // Remembered because SetUp asked for port 0: a plain restart could end up on another port,
    // while the client keeps calling the old one.
    const std::uint16_t port = fSlot->BoundPort();
    fSlot->SetActive(false);
    // Changed behind the stopped server: the cache still has the old hour.
    save(QStringLiteral("eleven, new"));
    Ref<IPlaylist> cached = client->GetPlaylist(eleven, 0);
    ASSERT_EQ(cached->GetCount(), 1);
    // The database already holds the new title, so the old one can come from the cache alone.
    EXPECT_EQ(cached->GetItem(0)->GetTitle(), QStringLiteral("eleven"));

    fSlot->SetPort(port);
    fSlot->SetActive(true);
    ASSERT_EQ(fSlot->BoundPort(), port) << fSlot->GetLog().join(u'\n').toStdString();
    // The client finds the server again in its own time. Until then GetPlaylist may return the old
    // title or throw, and both count as not yet.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            try {
                return client->GetPlaylist(eleven, 0)->GetItem(0)->GetTitle()
                    == QLatin1String("eleven, new");
            } catch (const std::exception&) {
                return false;
            }
        },
        std::chrono::seconds(60)));
    // Stopped before TearDown takes the server away, so the client is not left asking a server
    // that is going down.
    client->SetActive(false);
}

TEST(DBClientBackendTest, FileNamesOfTheServersStoragesBecomeTheirAddresses)
{
    struct TCase {
        const char* Name;
        const char* File;
        const char* Path; // nullptr: not resolved
    };
    const TCase cases[] = {
        { "slashes", "dbserver:db7:1:Rock/a b.mp3",
            "/storages/1/files/Rock/a%20b.mp3?quality=high" },
        { "backslashes", "dbserver:db7:2:Rock\\M\u00fcller.mp3",
            "/storages/2/files/Rock/M%C3%BCller.mp3?quality=high" },
        { "another database", "dbserver:db8:1:a.mp3", nullptr },
        { "a local file", "/music/a.mp3", nullptr },
    };
    for (const TCase& c : cases) {
        QString path;
        // The quality given as "High" appears in lower case in the address, and backslashes become
        // slashes. For a name of another database or a local file the call returns false and the
        // path stays empty.
        const bool resolved = TDBClientBackend::StorageFilePath(
            QString::fromUtf8(c.File), QStringLiteral("db7"), QStringLiteral("High"), path);
        EXPECT_EQ(resolved, c.Path != nullptr) << c.Name;
        EXPECT_EQ(path, c.Path ? QString::fromUtf8(c.Path) : QString()) << c.Name;
    }
    // Taken together the two cases fix the joining: a path that is already in the address is kept,
    // and a slash at its end does not lead to a double one.
    EXPECT_EQ(TDBClientBackend::APIBase(QStringLiteral("http://h:8840")),
        QStringLiteral("http://h:8840/api/v1"));
    EXPECT_EQ(TDBClientBackend::APIBase(QStringLiteral("https://h:8840/db/")),
        QStringLiteral("https://h:8840/db/api/v1"));
}

} // namespace
