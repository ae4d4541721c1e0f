// The auto importer run mode started as a process on a root folder of the test's own with
// a SQLite music database: one importer per root folder, and a thousand files dropped at
// once are each imported once, none twice and none lost, also when the importer is killed
// halfway through and started again.

#include "ProgramPath.h"

#include "DBImporterStation.h"
#include "db/AuthTestSupport.h"
#include "support/SilentWave.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

constexpr int kFiles = 1000;
// The imports logged before the importer is killed.
constexpr int kKillAfter = kFiles / 2;

QString DropName(int iNumber)
{
    return QStringLiteral("drop%1.wav").arg(iNumber, 4, 10, QLatin1Char('0'));
}

// What a running importer says, read as it comes.
class TImporterProcess {
public:
    void Start(const QString& iRoot)
    {
        fProcess.setProcessChannelMode(QProcess::MergedChannels);
        fProcess.start(ProgramPath(),
            { QStringLiteral("-rootfolder"), iRoot, QStringLiteral("-mode"),
                QStringLiteral("dbimporter") });
    }
    // Waits (bounded) until the output matches or the process ended.
    bool WaitForOutput(const QRegularExpression& iPattern, int iSeconds = 60)
    {
        return testsupport::WaitFor(
                   [&] {
                       Read();
                       return iPattern.match(fSaid).hasMatch()
                           || fProcess.state() == QProcess::NotRunning;
                   },
                   std::chrono::seconds(iSeconds))
            && iPattern.match(fSaid).hasMatch();
    }
    int Count(const QString& iWord)
    {
        Read();
        return int(fSaid.count(iWord));
    }
    void Read()
    {
        fProcess.waitForReadyRead(50);
        fSaid += QString::fromUtf8(fProcess.readAll());
    }
    void Signal(int iSignal) { ::kill(pid_t(fProcess.processId()), iSignal); }
    ~TImporterProcess()
    {
        if (fProcess.state() != QProcess::NotRunning) {
            fProcess.kill();
            fProcess.waitForFinished(10000);
        }
    }

    QProcess fProcess;
    QString fSaid;
};

class DBImporterProgramTest : public testing::Test {
protected:
    testsupport::TempDir fDir;
    TDBImporterStation fStation { fDir.Path() };
    const QString& fRoot = fStation.Root;
    const QString& fMusic = fStation.Music;
    const QString& fDrop = fStation.Drop;
    const QString& fLogFile = fStation.LogFile;
    const std::unique_ptr<TSQLMusicDatabase>& fDB = fStation.DB;
};

const QRegularExpression kStarted(QStringLiteral("Auto importer of the database .* started"));

TEST_F(DBImporterProgramTest, AThousandFilesAreImportedOnceEachAcrossAKill)
{
    TImporterProcess first;
    first.Start(fRoot);
    ASSERT_TRUE(first.WaitForOutput(kStarted)) << first.fSaid.toStdString();

    // One importer per root folder, however the folder is written.
    {
        TImporterProcess second;
        second.Start(fRoot.chopped(1));
        ASSERT_TRUE(second.fProcess.waitForFinished(60000));
        second.Read();
        EXPECT_EQ(second.fProcess.exitCode(), 0);
        EXPECT_TRUE(second.fSaid.contains(QStringLiteral("is running already")))
            << second.fSaid.toStdString();
    }

    // Dropped at once: made beside the folder and moved in.
    const QString staging = fDir.Path() + QStringLiteral("/staging");
    QDir().mkpath(staging);
    for (int n = 0; n < kFiles; ++n) {
        QFile f(staging + u'/' + DropName(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testsupport::SilentWave(100 + n));
    }
    for (int n = 0; n < kFiles; ++n)
        ASSERT_TRUE(QFile::rename(staging + u'/' + DropName(n), fDrop + u'/' + DropName(n)));

    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            return first.Count(QStringLiteral(": done, ID: ")) >= kKillAfter
                || first.fProcess.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(200)))
        << first.fSaid.right(2000).toStdString();
    first.Signal(SIGKILL);
    ASSERT_TRUE(first.fProcess.waitForFinished(30000));
    first.Read();
    EXPECT_EQ(first.Count(QStringLiteral(": discovered, ")), kFiles);
    EXPECT_EQ(first.Count(QStringLiteral(": ready, ")), kFiles);
    ASSERT_LT(first.Count(QStringLiteral(": done, ID: ")), kFiles) << "not killed halfway";

    // Started again, it finishes the rest: every file is stored or, for the one whose
    // upload the kill cut short, left in the folder as skipped.
    TImporterProcess again;
    again.Start(fRoot);
    ASSERT_TRUE(again.WaitForOutput(kStarted)) << again.fSaid.toStdString();
    auto left = [&] { return QDir(fDrop).entryList(QDir::Files | QDir::Hidden); };
    const bool finished = testsupport::WaitFor(
        [&] {
            again.Read();
            for (const QString& name : left())
                if (!name.startsWith(u'.')
                    && !again.fSaid.contains(fDrop + u'/' + name + QStringLiteral(": error: ")))
                    return false;
            return true;
        },
        std::chrono::seconds(200));
    ASSERT_TRUE(finished) << again.fSaid.right(2000).toStdString();
    again.Signal(SIGTERM);
    ASSERT_TRUE(again.fProcess.waitForFinished(30000));
    EXPECT_EQ(again.fProcess.exitCode(), 0);
    again.Read();

    const QStringList remaining = left();
    EXPECT_LE(remaining.size(), 1) << remaining.join(u' ').toStdString();
    for (const QString& name : remaining)
        EXPECT_TRUE(again.fSaid.contains(QStringLiteral("the source stays"))) << name.toStdString();

    // Each file at most once in the storage and in the library, and every file there or
    // still in the folder. The library holds what was logged as done, and at most the one
    // file whose import the kill cut short after it was stored.
    const QStringList stored = QDir(fMusic).entryList(QDir::Files);
    for (int n = 0; n < kFiles; ++n) {
        const QString name = DropName(n);
        const QString base = name.chopped(4);
        const int copies = int(std::count_if(stored.begin(), stored.end(),
            [&](const QString& iName) { return iName.startsWith(base); }));
        EXPECT_LE(copies, 1) << name.toStdString();
        EXPECT_TRUE(copies == 1 || remaining.contains(name)) << name.toStdString() << " lost";
    }
    const int done
        = first.Count(QStringLiteral(": done, ID: ")) + again.Count(QStringLiteral(": done, ID: "));
    const int items
        = QueryText(fDB->Connect(), QStringLiteral("SELECT COUNT(*) FROM items")).toInt();
    EXPECT_GE(items, done);
    EXPECT_LE(items, done + 1);
    EXPECT_GE(int(stored.size()), items);
    EXPECT_LE(int(stored.size()), items + 1);

    // The log file has the lines of both runs.
    QFile log(QString(fLogFile).replace(
        QStringLiteral("%Y"), QString::number(QDate::currentDate().year())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QByteArray logged = log.readAll();
    EXPECT_GE(int(logged.count(": done, ID: ")), done);
    EXPECT_TRUE(logged.contains(": ready, 544 bytes\r\n"));
}

// Without a display there is no one to ask for the login the connection's options ask for:
// the importer says so and ends with status 1 instead of signing in with what is stored.
TEST_F(DBImporterProgramTest, WithoutADisplayAConnectionAskingForTheLoginIsRefused)
{
    const QString ini = fRoot + QStringLiteral("config/database.ini");
    testsupport::WriteFileBytes(
        ini, testsupport::ReadFileBytes(ini) + QByteArray("AutoImporterLogin=on\r\n"));
    TImporterProcess importer;
    importer.Start(fRoot);
    ASSERT_TRUE(importer.fProcess.waitForFinished(60000));
    importer.Read();
    EXPECT_EQ(importer.fProcess.exitCode(), 1) << importer.fSaid.toStdString();
    EXPECT_TRUE(importer.fSaid.contains(QStringLiteral("asks for a login")))
        << importer.fSaid.toStdString();
    EXPECT_FALSE(kStarted.match(importer.fSaid).hasMatch());
}

TEST_F(DBImporterProgramTest, WithADisplayItShowsItsWindowAndAStopEndsIt)
{
    TImporterProcess windowed;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    windowed.fProcess.setProcessEnvironment(environment);
    testsupport::WriteFileBytes(fDrop + QStringLiteral("/one.wav"), testsupport::SilentWave(10));
    windowed.Start(fRoot);
    ASSERT_TRUE(windowed.WaitForOutput(QRegularExpression(QStringLiteral("one.wav: done, ID: "))))
        << windowed.fSaid.toStdString();
    windowed.Signal(SIGTERM);
    const bool ended = windowed.fProcess.waitForFinished(30000);
    windowed.Read();
    ASSERT_TRUE(ended) << windowed.fSaid.right(1500).toStdString();
    EXPECT_EQ(windowed.fProcess.exitCode(), 0) << windowed.fSaid.toStdString();
    // the folder list is written back
    Ref<IConfiguration> config(new TIniFileConfiguration(fRoot + QStringLiteral("config")));
    EXPECT_EQ(config->ReadString(TDBImporterFolderList::kConfigCategory,
                  fDB->DatabaseID() + QStringLiteral("_Folder0"), QStringLiteral("Folder"), {}),
        fDrop);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramTests(argc, argv);
}
