// The database server run mode started as a process on a root folder of the test's own
// with a SQLite music database: one server per root folder and database, and a kill -9 in
// the middle of many uploads leaves every answered upload complete on disk and in the
// database and no half-written file under a final name.

#include "ProgramPath.h"

#include "db/AuthTestSupport.h"
#include "db/SQLMusicDatabases.h"

#include "db/DBSimpleAuthManager.h"

#include "app/PasswordHash.h"
#include "core/ConfigStringList.h"
#include "core/MemIniFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Well above kKillAfter: at the kill up to 380 numbers are still to come, so the workers are in
// the middle of sending.
constexpr int kUploads = 500;
// The uploads answered before the server is killed.
constexpr int kKillAfter = 120;

// The ASSERT leaves this helper only: a file that cannot be opened fails the test, but the caller
// runs on.
void WriteText(const QString& iPath, const QString& iText)
{
    QDir().mkpath(QFileInfo(iPath).absolutePath());
    QFile f(iPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(iText.toUtf8());
}

// The content of upload N: its number, then filler to 64 KiB, then an end mark.
QByteArray UploadData(int iNumber)
{
    // Upload 27 is "27:" (3 bytes), 65533 times 'b' (27 % 26 = 1) and the end mark, 65541 bytes in
    // all. The filler letter repeats every 26 uploads, so the number tells files apart, and a
    // missing end mark shows a cut file.
    QByteArray data = QByteArray::number(iNumber) + ':';
    data += QByteArray(65536 - data.size(), char('a' + iNumber % 26));
    return data + "<end>";
}

// One request on a new connection; the reply's status, -1 when none came (oReply: the
// reply as it came).
int Post(std::uint16_t iPort, const QByteArray& iRequest, QByteArray& oReply)
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(iPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int status = -1;
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        qsizetype sent = 0;
        while (sent < iRequest.size()) {
            // send may take only part of the request, hence the loop. MSG_NOSIGNAL turns a write
            // to a connection the killed server dropped into an error; without it SIGPIPE would
            // end the test process.
            const ssize_t n
                = send(s, iRequest.constData() + sent, iRequest.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        QByteArray reply;
        char buffer[4096];
        // The limit holds for each recv, not for the whole reply. A timeout ends the loop just as
        // the server's closing does, which is why the requests ask for "Connection: close".
        timeval timeout { 30, 0 };
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        for (;;) {
            const ssize_t n = recv(s, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            reply.append(buffer, n);
        }
        // The status line alone decides: a reply cut off after it still yields its status, and an
        // empty reply leaves -1.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^HTTP/1.1 (\\d+)"))
                                              .match(QString::fromLatin1(reply));
        if (m.hasMatch())
            status = m.captured(1).toInt();
        oReply = reply;
    }
    ::close(s);
    return status;
}

// The tests and the server process meet only in the root folder, the music folder and the
// database. fDir is declared before the other members, so the folder is removed after they are
// gone.
class DBServerProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The slash at the end matters: the configuration paths are appended to fRoot as it
        // stands.
        fRoot = fDir.Path() + QStringLiteral("/root/");
        fMusic = fDir.Path() + QStringLiteral("/music");
        QDir().mkpath(fMusic);
        fInstance = TSQLMusicInstance::New(fRoot);
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fDB->Setup(kAdminPassword, fMusic);
        const SQLConnectionPtr c = fDB->Connect();
        TDBSimpleAuthManager(fInstance->Instance(), c);
        AddUser(c, ScopeID(c, QStringLiteral("")), QStringLiteral("dj"), QStringLiteral("-"),
            TPasswordHash::Hash(QStringLiteral("Secret"), 1000),
            LevelText(fInstance->Instance(), ulVTDJ));
        // The ID ties the two files together: database.ini gives it to the connection, and the
        // section name in dbserver.ini refers to it.
        const QString id = fDB->DatabaseID();
        WriteText(fRoot + QStringLiteral("config/database.ini"),
            QStringLiteral("[Database0]\r\nType=DBLocalSQL\r\nFilename=%1\r\nDatabaseID=%2\r\n"
                           "AuthUser=admin\r\nAuthPassword=%3\r\nPlaylistCacheHours=0\r\n")
                .arg(fDB->Database, id, TConfigStringList::PasswordToText(kAdminPassword)));
        // No fixed port is configured, so a test has to use the one that Start returns.
        WriteText(fRoot + QStringLiteral("config/dbserver.ini"),
            QStringLiteral("[Database QuorvaneDB:%1]\r\nEnabled=on\r\nPort=0\r\n").arg(id));
    }
    void TearDown() override
    {
        // A test may end with its server still running, by design or through a failed ASSERT. The
        // process has to be gone before fDir removes the folder it works in.
        for (QProcess* p : { &fServer, &fSecond })
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        fInstance->Release();
    }

    // Starts the server; its port once it says it listens, 0 when it does not.
    std::uint16_t Start(QProcess& ioProcess)
    {
        ioProcess.setProcessChannelMode(QProcess::MergedChannels);
        ioProcess.start(ProgramPath(),
            { QStringLiteral("-rootfolder"), fRoot, QStringLiteral("-mode"),
                QStringLiteral("dbserver") });
        const QRegularExpression started(QStringLiteral("HTTP Server started on port (\\d+)"));
        QByteArray said;
        // The line may arrive in pieces, so the output is collected and searched as a whole each
        // time. A server that exits ends the wait at once instead of after the full minute.
        testsupport::WaitFor(
            [&] {
                ioProcess.waitForReadyRead(100);
                said += ioProcess.readAll();
                return started.match(QString::fromUtf8(said)).hasMatch()
                    || ioProcess.state() == QProcess::NotRunning;
            },
            std::chrono::seconds(60));
        // Kept for the failure messages of the tests, which print what the server said instead of
        // listening.
        fSaid = QString::fromUtf8(said);
        const QRegularExpressionMatch m = started.match(fSaid);
        return m.hasMatch() ? std::uint16_t(m.captured(1).toUInt()) : 0;
    }

    testsupport::TempDir fDir;
    QString fRoot;
    QString fMusic;
    QString fSaid;
    Ref<TSQLMusicInstance> fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    QProcess fServer;
    QProcess fSecond;
};

// Headless, and with its window where a display is (the offscreen platform stands for one).
TEST_F(DBServerProgramTest, OneServerPerRootFolderAndDatabase)
{
    // Both rounds use the same root folder and process objects, so each round has to end with both
    // processes finished.
    for (const bool display : { false, true }) {
        SCOPED_TRACE(display ? "with a display" : "headless");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Variables inherited from a desktop session would otherwise give the headless round a
        // display.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (display)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        fServer.setProcessEnvironment(env);
        fSecond.setProcessEnvironment(env);
        ASSERT_NE(Start(fServer), 0) << fSaid.toStdString();
        fSecond.setProcessChannelMode(QProcess::MergedChannels);
        // The same folder spelled without its final slash: the second start has to find it in use
        // all the same.
        fSecond.start(ProgramPath(),
            { QStringLiteral("-rootfolder"), fRoot.chopped(1), QStringLiteral("-mode"),
                QStringLiteral("dbserver") });
        ASSERT_TRUE(fSecond.waitForFinished(60000));
        EXPECT_EQ(fSecond.exitCode(), 0);
        EXPECT_TRUE(fSecond.readAll().contains("is running already"));
        EXPECT_EQ(fServer.state(), QProcess::Running);

        // SIGTERM ends the server and keeps its settings.
        ::kill(pid_t(fServer.processId()), SIGTERM);
        ASSERT_TRUE(fServer.waitForFinished(30000));
        // NormalExit shows that the server handled the signal and left by itself; a process ended
        // by SIGTERM would report a crash.
        EXPECT_EQ(fServer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(fServer.exitCode(), 0);
        QFile settings(fRoot + QStringLiteral("config/dbserver.ini"));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        const QByteArray saved = settings.readAll();
        // SetUp did not write ServerMode, so finding it proves that the server saved the file.
        // Enabled=on was there before and has to survive the save.
        EXPECT_TRUE(saved.contains("ServerMode=HTTP"));
        EXPECT_TRUE(saved.contains("Enabled=on")) << saved.toStdString();
    }
}

// What runs killed while they saved their settings left in the configuration folder goes
// at the next start; a save still running (its file locked) keeps its file.
TEST_F(DBServerProgramTest, AStartRemovesWhatKilledSavesLeft)
{
    const QString config = fRoot + QStringLiteral("config/");
    QStringList killed;
    for (const char* name : { "Quorvane.ini", "dbserver.ini" }) {
        QString temp;
        // Closing the descriptor without finishing the save leaves the file as a killed process
        // would, present but no longer locked.
        const int fd = TMemIniFile::CreateTemporaryFile(config + QLatin1String(name), temp);
        const QByteArray half("[Database0]\r\nAuthPassword=czNjcmV0\r\n");
        ASSERT_EQ(::write(fd, half.constData(), size_t(half.size())), ssize_t(half.size()));
        ::close(fd);
        killed << temp;
    }
    QString live;
    // This descriptor stays open until the checks are done, since closing it earlier would make
    // the file look abandoned too.
    const int liveFD
        = TMemIniFile::CreateTemporaryFile(config + QStringLiteral("database.ini"), live);
    ASSERT_NE(Start(fServer), 0) << fSaid.toStdString();
    // Checked as soon as Start returns, so the removal has to be done before the server reports
    // its port.
    for (const QString& temp : killed)
        EXPECT_FALSE(QFile::exists(temp)) << temp.toStdString();
    EXPECT_TRUE(QFile::exists(live));
    ::close(liveFD);
}

TEST_F(DBServerProgramTest, AKillDuringUploadsLeavesOnlyCompleteAnsweredFiles)
{
    const std::uint16_t port = Start(fServer);
    ASSERT_NE(port, 0) << fSaid.toStdString();
    // One sign-in; the uploads then carry its token.
    QByteArray tokenReply;
    const QByteArray form = "grant_type=password&username=dj&password=Secret";
    ASSERT_EQ(Post(port,
                  "POST /auth/token HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                      + QByteArray::number(form.size()) + "\r\n\r\n" + form,
                  tokenReply),
        200);
    // Without a match the captured text is empty, which the next check reports together with the
    // reply.
    const QByteArray token = QRegularExpression(QStringLiteral("\"access_token\": *\"([^\"]+)\""))
                                 .match(QString::fromUtf8(tokenReply))
                                 .captured(1)
                                 .toUtf8();
    ASSERT_FALSE(token.isEmpty()) << tokenReply.toStdString();
    // The workers share these: next hands out the numbers, and lock guards stored and refusal.
    std::atomic<int> next { 0 };
    std::atomic<int> answered { 0 };
    std::atomic<bool> killed { false };
    std::mutex lock;
    std::vector<int> stored;
    QByteArray refusal;
    auto worker = [&] {
        // Each number goes to one worker only, so no file name is uploaded twice.
        for (int n = next++; n < kUploads && !killed; n = next++) {
            // The line break before the closing boundary belongs to the boundary, so the stored
            // file has to equal UploadData(n) exactly.
            const QByteArray body = "--b\r\nContent-Disposition: form-data; name=\"file\"; "
                                    "filename=\"up/"
                + QByteArray::number(n) + ".mp3\"\r\nContent-Type: audio/mpeg\r\n\r\n"
                + UploadData(n) + "\r\n--b--\r\n";
            const QByteArray request = "POST /api/v1/storages/1/files HTTP/1.1\r\nHost: x\r\n"
                                       "Connection: close\r\nAuthorization: Bearer "
                + token + "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body;
            QByteArray reply;
            const int status = Post(port, request, reply);
            // Taken only after the reply, so the uploads themselves overlap.
            std::lock_guard guard(lock);
            if (status == 200) {
                stored.push_back(n);
                ++answered;
            } else if (!killed && refusal.isEmpty()) {
                // Only the first refusal is kept, to explain a run with too few answers; failures
                // after the kill are expected.
                refusal = QByteArray::number(status) + " " + reply.right(200);
            }
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back(worker);
    // Also ends when the numbers run out, so a server that refuses everything does not hold the
    // test for two minutes.
    testsupport::WaitFor(
        [&] { return answered >= kKillAfter || next >= kUploads; }, std::chrono::seconds(120));
    ::kill(pid_t(fServer.processId()), SIGKILL);
    killed = true;
    // Joined before the next ASSERT: returning with a joinable thread would terminate the process.
    // From here on stored is read without the lock.
    for (std::thread& t : workers)
        t.join();
    ASSERT_TRUE(fServer.waitForFinished(30000));
    ASSERT_GE(answered.load(), kKillAfter)
        << refusal.toStdString() << fServer.readAll().left(2000).toStdString();

    const SQLConnectionPtr c = fDB->Connect();
    for (int n : stored) {
        const QString name = QStringLiteral("up/%1.mp3").arg(n);
        QFile file(fMusic + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // Compared inside EXPECT_TRUE so that a failure does not print 64 KiB of content.
        EXPECT_TRUE(file.readAll() == UploadData(n)) << name.toStdString();
        // A count of 0 would be an answered upload lost from the database, 2 a duplicate.
        EXPECT_EQ(QueryText(c,
                      QStringLiteral("SELECT COUNT(*) FROM items WHERE filename='%1'").arg(name)),
            QStringLiteral("1"))
            << name.toStdString();
    }
    // Whatever lies under a final name is whole, answered or not.
    for (const QString& name : QDir(fMusic + QStringLiteral("/up")).entryList(QDir::Files)) {
        // "up/37.mp3" is listed as "37.mp3" and gives 37, from which the expected content is built
        // again.
        const int n = name.section(u'.', 0, 0).toInt();
        QFile file(fMusic + QStringLiteral("/up/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Only the content is checked here: an upload cut off before its answer may have its file
        // but no row.
        EXPECT_TRUE(file.readAll() == UploadData(n)) << name.toStdString();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramTests(argc, argv);
}
