// Bug reports on request through the real crash reporter, connected as start-up connects
// it: a failing message handler in debug mode, the BUGREPORT command, and what happens
// while nothing is connected.

#include "InstanceFixture.h"

#include "app/RemoteControllerIntf.h"
#include "app/startup/Startup.h"
#include "core/BaseMessage.h"
#include "core/BugReport.h"
#include "core/DefaultMessageQueue.h"
#include "platform/crash/CrashReporter.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

using instancetest::TInstanceFixture;
using testsupport::WaitFor;

namespace {

class CrashWiring : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        fSaved = TCrashReporter::Config();
        TCrashReportConfig config;
        config.BugReportFile = ReportFile();
        TCrashReporter::Configure(config);
        InstallCrashHooks();
    }
    void TearDown() override
    {
        RemoveCrashHooks();
        TInstanceFixture::TearDown();
        TCrashReporter::Configure(fSaved);
    }
    QString ReportFile() const { return fDir.File("reports/bugreport.txt"); }
    QString Report() const
    {
        QFile file(ReportFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void SetDebugMode()
    {
        TGlobalOptions options = fInstance->GetOptions();
        options.Include(goDebugMode);
        fInstance->SetOptions(options);
    }

    TCrashReportConfig fSaved;
};

TEST_F(CrashWiring, AFailingHandlerSavesABugReportOnlyInDebugMode)
{
    CreateInstance();
    TDefaultMessageQueue queue(Ref<IInstanceData>(fInstance), QStringLiteral("TOwner"), false);
    queue.SetOnMessage([](const Ref<IBaseMessage>&) { throw std::runtime_error("boom"); });
    Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher();

    dispatcher->PostMessage(
        queue.GetHandle(), TBaseMessage::New(1, QStringLiteral("FIRST"), QVariantList {}));
    ASSERT_TRUE(WaitFor([&] { return LogOf(lcError).size() == 1; }));
    EXPECT_FALSE(QFile::exists(ReportFile()));

    SetDebugMode();
    dispatcher->PostMessage(
        queue.GetHandle(), TBaseMessage::New(1, QStringLiteral("SECOND"), QVariantList {}));
    ASSERT_TRUE(
        WaitFor([&] { return LogOf(lcError).contains("Bug report saved as " + ReportFile()); }));
    const QString report = Report();
    EXPECT_TRUE(report.contains("==================== bug report ===================="))
        << report.toStdString();
    EXPECT_TRUE(report.contains(
        QRegularExpression("exception: Exception in passing SECOND \\S+ to TOwner: boom\n")))
        << report.toStdString();
    // The worker's name as core registered it, and the handler's own stack.
    EXPECT_TRUE(report.contains(QRegularExpression("thread: \\d+ \"DispatchThread\"\n")))
        << report.toStdString();
    EXPECT_TRUE(report.contains("backtrace:\n"));
    EXPECT_FALSE(report.contains("FIRST"));
}

TEST_F(CrashWiring, BugReportCommandWritesAReportWhateverTheOptions)
{
    CreateInstance();
    fInstance->Initialize();
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("BUGREPORT"));
    EXPECT_TRUE(LogOf(lcError).contains("Bug report saved as " + ReportFile()));
    EXPECT_TRUE(Report().contains("exception: BUGREPORT command\n")) << Report().toStdString();
    // A second one is appended.
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("BUGREPORT"));
    EXPECT_EQ(Report().count("==================== bug report ===================="), 2);
}

TEST_F(CrashWiring, AReportThatCannotBeWrittenIsNotLoggedAsSaved)
{
    testsupport::WriteFileBytes(fDir.File("blocker"), "a file, not a folder");
    TCrashReportConfig config;
    config.BugReportFile = fDir.File("blocker/bugreport.txt");
    TCrashReporter::Configure(config);
    CreateInstance();
    SaveBugReport(Ref<IInstanceData>(fInstance), true, QStringLiteral("test"));
    EXPECT_EQ(LogOf(lcError),
        QStringList { "Bug report could not be saved as " + fDir.File("blocker/bugreport.txt") });
}

TEST_F(CrashWiring, WithoutTheHooksNothingIsWritten)
{
    RemoveCrashHooks();
    CreateInstance();
    fInstance->Initialize();
    SetDebugMode();
    QString file = QStringLiteral("stale");
    EXPECT_FALSE(WriteBugReport(QStringLiteral("test"), file));
    EXPECT_TRUE(file.isEmpty());
    SaveBugReport(Ref<IInstanceData>(fInstance), true, QStringLiteral("test"));
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("BUGREPORT"));
    EXPECT_EQ(LogOf(lcError), QStringList { "Bug report not saved: no crash reporter is set up" });

    TDefaultMessageQueue queue(Ref<IInstanceData>(fInstance), QStringLiteral("TOwner"), false);
    queue.SetOnMessage([](const Ref<IBaseMessage>&) { throw std::runtime_error("boom"); });
    fInstance->GetMessageDispatcher()->PostMessage(
        queue.GetHandle(), TBaseMessage::New(1, QStringLiteral("X"), QVariantList {}));
    ASSERT_TRUE(WaitFor([&] { return LogOf(lcError).size() == 2; }));
    EXPECT_FALSE(QFile::exists(ReportFile()));
}

} // namespace
