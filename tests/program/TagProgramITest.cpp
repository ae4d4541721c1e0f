// The program in the file tagger run mode, started as a process on the display of the
// test's own: "-mode tag" opens the tagger's window (its title on the display) without
// starting playout; a stop signal closes it as its close button does, so that it ends
// with status 0 having kept its placement and its browsers, a folder tree the first
// time; a second start finds the same browsers in the preset.

#include "ProgramPath.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

class TagProgramITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ProgramPath().isEmpty()) << "the program's path is the first argument";
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no display (run through run-under-xvfb.sh)";
        QDir().mkpath(fRoot.File(QStringLiteral("config")));
    }
    void TearDown() override
    {
        if (fProgram.state() != QProcess::NotRunning) {
            fProgram.kill();
            fProgram.waitForFinished(5000);
        }
    }
    void Start()
    {
        fProgram.setProcessChannelMode(QProcess::MergedChannels);
        fProgram.start(ProgramPath(),
            { QStringLiteral("-rootfolder"), fRoot.Path(), QStringLiteral("-mode"),
                QStringLiteral("tag") });
        ASSERT_TRUE(fProgram.waitForStarted(10000));
    }
    // A window of that title is on the display.
    static bool WindowShown(const QString& iTitle)
    {
        QProcess windows;
        windows.start(
            QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
        if (!windows.waitForFinished(10000))
            return false;
        return QString::fromUtf8(windows.readAllStandardOutput()).contains(iTitle);
    }
    // Closed by a stop signal; the status, -1 when it did not end.
    int Stop()
    {
        fProgram.terminate();
        if (!fProgram.waitForFinished(30000))
            return -1;
        return fProgram.exitStatus() == QProcess::NormalExit ? fProgram.exitCode() : -2;
    }

    testsupport::TempDir fRoot;
    QProcess fProgram;
};

} // namespace

TEST_F(TagProgramITest, OpensTheTaggerAndKeepsItsBrowsers)
{
    const QString title = QStringLiteral("K&V STROVEL File Tagger");
    const QString preset = fRoot.File(QStringLiteral("QuorvaneTag.qvb"));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_NO_FATAL_FAILURE(Start());
        const bool shown = testsupport::WaitFor(
            [&] { return fProgram.state() != QProcess::Running || WindowShown(title); },
            std::chrono::seconds(60));
        ASSERT_TRUE(shown && fProgram.state() == QProcess::Running)
            << fProgram.readAll().toStdString();
        EXPECT_EQ(Stop(), 0) << fProgram.readAll().toStdString();

        const QByteArray browsers = testsupport::ReadFileBytes(preset);
        EXPECT_EQ(browsers.count("<DirectoryTreeBrowser"), 1) << browsers.toStdString();
        const QSettings position(
            fRoot.File(QStringLiteral("config/position.ini")), QSettings::IniFormat);
        EXPECT_TRUE(position.contains(QStringLiteral("TagMain/Width")))
            << testsupport::ReadFileBytes(fRoot.File(QStringLiteral("config/position.ini")))
                   .toStdString();
    }
    const QDir logs(fRoot.File(QStringLiteral("Log")));
    for (const QString& log : logs.entryList({ QStringLiteral("*.log") }))
        EXPECT_FALSE(testsupport::ReadFileBytes(logs.filePath(log)).contains("Starting Engine"))
            << "the tagger starts no playout";
}
