/*
 * Tests the system helpers against the real environment: version texts, opening addresses and
 * files, starting programs, process priority, and machine and user names. The ShellOpenTest
 * fixture puts a script named xdg-open first in PATH, which writes its arguments to a file, so a
 * test can compare what the handler received. That changes PATH and the working directory of the
 * whole process, so TearDown restores both. The priority test runs in a forked child.
 */
#include "core/SystemRoutines.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdlib>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WaitFor;
using testsupport::WriteFileBytes;

namespace {

TEST(SystemRoutines, ProgramVersionString)
{
    int major, minor, release, build;
    ASSERT_TRUE(GetExeVersion(QStringLiteral("5.2.1.980"), major, minor, release, build));
    // Sets the values that GetProgramVersionString reads in the checks below.
    SetProgramVersion(major, minor, release, build);
    EXPECT_EQ(GetProgramVersionString(false, false), QStringLiteral("5.2"));
    EXPECT_EQ(GetProgramVersionString(true, false), QStringLiteral("5.2.1"));
    EXPECT_EQ(GetProgramVersionString(true, true), QStringLiteral("5.2.1 Build 980"));
    // The build is shown only together with the release, so asking for it alone still gives "5.2".
    EXPECT_EQ(GetProgramVersionString(false, true), QStringLiteral("5.2"));
    EXPECT_FALSE(GetExeVersion(QString(), major, minor, release, build));
    // A failed parse resets the output, which held 5 before.
    EXPECT_EQ(major, 0);
    EXPECT_FALSE(GetExeVersion(QStringLiteral("1.x"), major, minor, release, build));
}

// A script that writes each of its arguments on a line of the file named by RECORD.
void WriteRecorder(const QString& iPath)
{
    // The arguments go to a temporary file that is then renamed, so the file the test waits for
    // appears only when it is complete.
    WriteFileBytes(iPath,
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$RECORD.tmp\"\n"
        "mv \"$RECORD.tmp\" \"$RECORD\"\n");
    QFile::setPermissions(iPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fOldPath = qgetenv("PATH");
        fOldCwd = QDir::currentPath();
        WriteRecorder(fDir.File("bin/xdg-open"));
        // Placed before the old PATH, so this xdg-open is found ahead of an installed one, while
        // the tools the script needs are still found.
        qputenv("PATH", (fDir.Path() + "/bin:").toLocal8Bit() + fOldPath);
        qputenv("RECORD", fDir.File("record").toLocal8Bit());
        // A file made by a stray "touch" with a relative name would land here, where the tests
        // look for it.
        ASSERT_EQ(chdir(fDir.Path().toLocal8Bit().constData()), 0);
    }
    void TearDown() override
    {
        qputenv("PATH", fOldPath);
        qunsetenv("RECORD");
        QDir::setCurrent(fOldCwd);
    }
    QStringList Recorded()
    {
        // The started program runs on its own, so its record may come later. After 20 seconds a
        // marker is returned, which makes the comparison fail with a readable text.
        if (!WaitFor([&] { return QFile::exists(fDir.File("record")); }, std::chrono::seconds(20)))
            return { "<nothing recorded>" };
        return QString::fromLocal8Bit(ReadFileBytes(fDir.File("record")))
            .split(u'\n', Qt::SkipEmptyParts);
    }
    TempDir fDir;
    QByteArray fOldPath;
    QString fOldCwd;
};

TEST_F(ShellOpenTest, AddressGoesToTheDesktopHandlerAsOneArgument)
{
    // If a shell read this text, the separators and substitutions in it would create the three
    // files checked below.
    const QString url
        = QStringLiteral("https://example.org/a?b=1&c=$(touch pwned);touch pwned2 `touch pwned3`");
    ASSERT_TRUE(ShellOpen(url));
    // Waits for the record first, so the handler has run before the files are looked for.
    EXPECT_EQ(Recorded(), QStringList { url });
    EXPECT_FALSE(QFile::exists(fDir.File("pwned")));
    EXPECT_FALSE(QFile::exists(fDir.File("pwned2")));
    EXPECT_FALSE(QFile::exists(fDir.File("pwned3")));
}

TEST_F(ShellOpenTest, ProgramGetsItsParametersWithoutAShell)
{
    WriteRecorder(fDir.File("tool"));
    ASSERT_TRUE(ShellOpenHidden(
        fDir.File("tool"), QStringLiteral("one \"two words\" ;touch pwned $(touch pwned2)")));
    // Double quotes group words and spaces split them, but ";" and "$(" are plain characters, so
    // "$(touch" and "pwned2)" arrive as two arguments.
    EXPECT_EQ(
        Recorded(), (QStringList { "one", "two words", ";touch", "pwned", "$(touch", "pwned2)" }));
    EXPECT_FALSE(QFile::exists(fDir.File("pwned")));
    EXPECT_FALSE(QFile::exists(fDir.File("pwned2")));
}

TEST_F(ShellOpenTest, DocumentWithExecutableBitIsOpenedNotRun)
{
    WriteFileBytes(fDir.File("song.mp3"), "ID3");
    QFile::setPermissions(fDir.File("song.mp3"), QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(ShellOpen(fDir.File("song.mp3"), QStringLiteral("ignored")));
    // The handler gets the path alone; the parameter text is not passed on.
    EXPECT_EQ(Recorded(), QStringList { fDir.File("song.mp3") });
}

TEST(SystemRoutines, ProcessPriorityByNiceValue)
{
    // In a child, so that the test process keeps its priority.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A failed check in the child would not reach the parent's results, so each step reports
        // through its own exit code. _exit also skips the exit handlers copied from the parent.
        if (GetProcessPriorityIndex() != 3)
            _exit(1);
        // Every thread takes the priority: one that runs already, and one it starts later.
        std::atomic<pid_t> runningTid { 0 }, laterTid { 0 };
        // These two flags hold the threads in step: the second thread starts only after the
        // priority is set, and both stay alive until their values are read.
        std::atomic<bool> set { false }, checked { false };
        std::thread running([&] {
            runningTid = static_cast<pid_t>(GetCurrentThreadIDValue());
            while (!set)
                std::this_thread::yield();
            std::thread later([&] {
                laterTid = static_cast<pid_t>(GetCurrentThreadIDValue());
                while (!checked)
                    std::this_thread::yield();
            });
            later.join();
        });
        while (!runningTid)
            std::this_thread::yield();
        if (!SetProcessPriorityIndex(4) || GetProcessPriorityIndex() != 4)
            _exit(2);
        set = true;
        while (!laterTid)
            std::this_thread::yield();
        // On Linux the nice value belongs to each thread, and PRIO_PROCESS with a thread id reads
        // that thread's own. Index 4 must show as nice 5 in both.
        const int runningNice = getpriority(PRIO_PROCESS, static_cast<id_t>(runningTid.load()));
        const int laterNice = getpriority(PRIO_PROCESS, static_cast<id_t>(laterTid.load()));
        // Must come before the join, since the later thread spins until it is set.
        checked = true;
        running.join();
        if (runningNice != 5 || laterNice != 5)
            _exit(4);
        // Raising it again needs the right to; where granted it must land on the entry.
        if (SetProcessPriorityIndex(2) && GetProcessPriorityIndex() != 2)
            _exit(3);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code is meaningful only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SystemRoutines, NamesAndMemory)
{
    // The name must come without a domain part.
    EXPECT_FALSE(GetComputerNameStr().contains(u'.'));
    EXPECT_FALSE(GetUserNameStr().isEmpty());
    EXPECT_GT(GetAvailablePhysicalMemory(), 0);
    EXPECT_EQ(GetProcessIDValue(), getpid());
}

} // namespace
