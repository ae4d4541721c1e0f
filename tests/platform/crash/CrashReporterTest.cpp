/*
 * Checks crash reports from outside: a helper program is started with a report path and a kind of
 * crash, dies by a signal, and leaves a text file that the tests then search. A separate process
 * is needed because the crash would end the test program too. The last two tests call
 * TCrashReporter directly in this process; its settings are static, so those tests undo what they
 * set.
 */
#include "platform/crash/CrashReporter.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

struct TCrashCase {
    const char* Kind;
    const char* Signal;
    const char* Frame; // a frame of the program the backtrace must name
};

// GoogleTest finds this by name and shows the kind in its messages instead of the struct's raw
// bytes.
void PrintTo(const TCrashCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Kind;
}

// Runs the helper, which crashes as told; returns its report file's content.
QString RunCrashingChild(const TempDir& iDir, const QStringList& iArguments)
{
    QProcess child;
    // The report path comes first, then the case: for the test with saving off the helper gets the
    // path, "segv" and "nosave".
    child.start(testsupport::BesideExecutable(QStringLiteral(QUORVANE_CRASH_HELPER)),
        QStringList { iDir.File("bugreport.txt") } + iArguments);
    // EXPECT and not ASSERT, since GoogleTest's fatal assertions work only in functions that
    // return void.
    EXPECT_TRUE(child.waitForFinished(30000));
    // An ordinary exit with an error status does not pass: the child must have been ended by a
    // signal.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit)
        << child.readAllStandardError().toStdString();
    return QString::fromUtf8(ReadFileBytes(iDir.File("bugreport.txt")));
}

class CrashReportTest : public ::testing::TestWithParam<TCrashCase> { };

TEST_P(CrashReportTest, ChildWritesThreadsBacktraceAndSections)
{
    TempDir dir;
    const QString report = RunCrashingChild(dir, { GetParam().Kind });
    EXPECT_TRUE(report.contains(QStringLiteral("crash report"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("exception: ") + GetParam().Signal))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("ProgramVersion: v5.2.1 Build 980")));
    // Full names, beyond the system's 15 characters, and the crashing thread.
    EXPECT_TRUE(report.contains(QStringLiteral("\"MessageThread TPlaybackControl\"")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\"MainThread\"")));
    // The frame is searched from here on, so the same text in an earlier section does not count.
    // The '+' closes the symbol: "crash_helper(main+" does not match a longer name that begins
    // with main. A missing frame gives -1 and fails the comparison.
    const qsizetype backtrace = report.indexOf(QStringLiteral("\nbacktrace:\n"));
    ASSERT_GE(backtrace, 0);
    // The frames carry the program's own symbols.
    EXPECT_GT(report.indexOf(QStringLiteral("crash_helper(") + GetParam().Frame + '+', backtrace),
        backtrace)
        << report.toStdString();
    EXPECT_TRUE(report.contains(
        QStringLiteral("\naudio:\nPlayback Assignment:\r\n\r\ndefault=pulse:0\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\nfilemanager:\nopen files: 3\n")));
    EXPECT_FALSE(report.contains(QStringLiteral("must not appear")));
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportTest,
    ::testing::Values(TCrashCase { "segv", "SIGSEGV", "main" },
        TCrashCase { "abort", "SIGABRT", "main" }, TCrashCase { "fpe", "SIGFPE", "main" },
        // Reported on the alternate signal stack.
        TCrashCase { "overflow", "SIGSEGV", "_Z7Recursel" }));

TEST(CrashReport, ALaterCrashKeepsTheEarlierReport)
{
    TempDir dir;
    // Both children get the same path. Two headings, with SIGSEGV before SIGABRT, show that the
    // second report was added after the first.
    RunCrashingChild(dir, { "segv" });
    const QString report = RunCrashingChild(dir, { "abort" });
    EXPECT_EQ(report.count(QStringLiteral("crash report")), 2);
    EXPECT_LT(report.indexOf(QStringLiteral("SIGSEGV")), report.indexOf(QStringLiteral("SIGABRT")));
}

TEST(CrashReport, NothingWrittenWhenSavingIsOff)
{
    TempDir dir;
    // The helper must still die by its signal, which RunCrashingChild checks; only the file is
    // absent.
    RunCrashingChild(dir, { "segv", "nosave" });
    EXPECT_FALSE(QFile::exists(dir.File("bugreport.txt")));
}

TEST(CrashReport, DefaultFileAndThreadNames)
{
    EXPECT_EQ(TCrashReporter::DefaultBugReportFile(QStringLiteral("/srv/q")),
        QStringLiteral("/srv/q/bugreport.txt"));
    EXPECT_EQ(TCrashReporter::DefaultBugReportFile(QStringLiteral("/srv/q/")),
        QStringLiteral("/srv/q/bugreport.txt"));
    // The number stands in for a thread id, as no thread of that id is needed to store a name.
    // Setting an empty name clears it again.
    TCrashReporter::SetThreadName(999999, QStringLiteral("Logger WorkerQueue"));
    EXPECT_EQ(TCrashReporter::ThreadName(999999), QStringLiteral("Logger WorkerQueue"));
    TCrashReporter::SetThreadName(999999, QString());
    EXPECT_EQ(TCrashReporter::ThreadName(999999), QString());
}

TEST(CrashReport, ReconfiguringKeepsABoundedNumberOfSnapshots)
{
    // As every "FREEZETIMEOUT n" does: a new configuration, published for the handler.
    TempDir dir;
    const TCrashReportConfig saved = TCrashReporter::Config();
    TCrashReportConfig config = saved;
    config.BugReportFile = dir.File("report.txt");
    // Each round publishes twice, once for the configuration and once for the field, so 2000
    // changes must leave at most 16 snapshots.
    for (int i = 0; i < 1000; ++i) {
        config.FreezeTimeout = std::chrono::milliseconds(1000 + i);
        TCrashReporter::Configure(config);
        TCrashReporter::SetAdditionalField(QStringLiteral("Round"), QString::number(i));
    }
    EXPECT_LE(TCrashReporter::RetainedSnapshotCount(), 16u);
    EXPECT_EQ(TCrashReporter::BugReportFile(), dir.File("report.txt"));
    // The last round has i = 999, hence 1000 + 999 = 1999 ms.
    EXPECT_EQ(TCrashReporter::Config().FreezeTimeout, std::chrono::milliseconds(1999));
    // Without these two calls, later tests in this process would keep the field and a report path
    // in a deleted directory.
    TCrashReporter::SetAdditionalField(QStringLiteral("Round"), QString());
    TCrashReporter::Configure(saved);
}

} // namespace
