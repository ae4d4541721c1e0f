// The instance with its command entry wired in: the remote controller and the database
// list made and loaded through the instance's services, and the instance's own commands.

#include "InstanceFixture.h"

#include "app/CommandServices.h"
#include "app/DatabaseListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "platform/crash/CrashReporter.h"

#include <atomic>

using instancetest::TInstanceFixture;
using testsupport::WaitFor;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class InstanceCommandWiring : public TInstanceFixture { };

} // namespace

TEST_F(InstanceCommandWiring, CommandsReachTheInstanceThroughTheRemoteController)
{
    CreateInstance();
    fInstance->Initialize();
    Ref<IRemoteController> controller = fInstance->GetRemoteController();
    ASSERT_TRUE(controller);
    // The semicolon separates two commands. The log line waited for below comes from the second,
    // so the first has taken effect by then and needs no wait of its own.
    controller->ExecuteCommand(QStringLiteral("ON AIR;SYSTEMLOG  from the console"));
    ASSERT_TRUE(
        WaitFor([&] { return LogOf(lcInfo).contains(QStringLiteral("from the console")); }));
    EXPECT_TRUE(fInstance->GetOnAir());
    EXPECT_EQ(CountOf(QStringLiteral("INSTANCE_ONAIRCHANGE")), 1);
}

TEST_F(InstanceCommandWiring, ConfiguredListsAreLoadedAndUnknownTypesLogged)
{
    WriteConfig(QStringLiteral("remote"), { "[Remote0]", "Type=NoSuchRemote" });
    WriteConfig(QStringLiteral("database"),
        { "[Database0]", "Type=NoSuchDB", "[Database1]", "Type=AlsoMissing" });
    CreateInstance();
    fInstance->Initialize();
    // An unknown type costs only its own entry. Loading goes on, so the second database is
    // reported as well, and the list exists but is empty.
    EXPECT_TRUE(LogOf(lcError).contains(
        QStringLiteral("Error creating object NoSuchRemote: Unknown class: NoSuchRemote")));
    EXPECT_TRUE(LogOf(lcError).contains(
        QStringLiteral("Error creating object AlsoMissing: Unknown class: AlsoMissing")));
    ASSERT_TRUE(fInstance->GetDatabases());
    EXPECT_EQ(fInstance->GetDatabases()->GetCount(), 0);
    EXPECT_EQ(fInstance->GetDatabases()->GetSectionPrefix(), QStringLiteral("Database"));
    EXPECT_EQ(fInstance->GetRemoteController()->GetSectionPrefix(), QStringLiteral("Remote"));
}

TEST_F(InstanceCommandWiring, TheVocabularyFollowsThePlayoutConfiguration)
{
    CreateInstance();
    fInstance->Initialize();
    const TPlayoutConfig playout = fInstance->GetPlayoutConfig();
    const QStringList commands = fInstance->GetCommandList()->ToStringArray();
    EXPECT_TRUE(commands.contains(QStringLiteral("ON/OFF AIR")));
    // Compares with the configured count instead of a fixed answer, so the check holds with or
    // without playback controls.
    EXPECT_EQ(
        commands.contains(QStringLiteral("PLAYER 1-1 START")), playout.PlaybackControlCount > 0);
}

TEST_F(InstanceCommandWiring, FreezeTimeoutReachesTheCrashReporterAndTheWatchdog)
{
    // The reporter's configuration is shared by the whole process, so it is saved here and put
    // back at the end for the tests that follow.
    const TCrashReportConfig saved = TCrashReporter::Config();
    // Starts at -1, a value the command cannot be confused with, and is atomic because the handler
    // may run on another thread.
    std::atomic<std::int32_t> handled { -1 };
    SetFreezeTimeoutHandler([&](std::int32_t iMilliseconds) { handled = iMilliseconds; });
    CreateInstance();
    fInstance->Initialize();
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("FREEZETIMEOUT 120"));
    // The command takes seconds and the handler gets milliseconds: 120 * 1000 = 120000.
    EXPECT_TRUE(WaitFor([&] { return handled == 120000; }));
    EXPECT_EQ(TCrashReporter::Config().FreezeTimeout, std::chrono::seconds(120));
    EXPECT_TRUE(WaitFor([&] { return LogOf(lcDebug).contains("FreezeTimeout set to 120"); }));
    // The handler refers to a local variable, so it must be removed before the function returns.
    SetFreezeTimeoutHandler({});
    TCrashReporter::Configure(saved);
}
