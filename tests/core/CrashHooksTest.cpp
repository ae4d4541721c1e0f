// core's hooks towards the crash reporter, with stand-ins for what start-up connects.

#include "core/BugReport.h"
#include "core/Exception.h"
#include "core/FreezeDetection.h"
#include "support/InstanceRef.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

namespace {

QStringList gCalls;

// Logs the call in the shared list, so a test can check which reports came through and in what
// order, and answers as a hook that succeeded.
bool RecordReport(const QString& iReason, QString& oFileName)
{
    gCalls.append("report " + iReason);
    oFileName = QStringLiteral("/tmp/bugreport.txt");
    return true;
}

TEST(CrashHooksTest, UnsetHooksDoNothing)
{
    SetBugReportHook(nullptr);
    SetFreezeDetectionHooks({});
    // A leftover name shows that WriteBugReport empties the output even when no hook is set.
    QString file = QStringLiteral("stale");
    EXPECT_FALSE(HasBugReportHook());
    EXPECT_FALSE(WriteBugReport(QStringLiteral("test"), file));
    EXPECT_TRUE(file.isEmpty());
    SaveBugReport(TInstanceRef(), true, QStringLiteral("test"));
    TFreezeDetectionPause pause;
    ReportNotFrozen();
}

TEST(CrashHooksTest, BugReportsGoThroughTheHookWhenForcedOrInDebugMode)
{
    gCalls.clear();
    SetBugReportHook(&RecordReport);
    // Neither forced nor in debug mode, so nothing may reach the hook; the expected list therefore
    // starts with "forced".
    SaveBugReport(TInstanceRef(), false, QStringLiteral("not asked for"));
    SaveBugReport(TInstanceRef(), true, QStringLiteral("forced"));
    QString file;
    EXPECT_TRUE(WriteBugReport(QStringLiteral("direct"), file));
    EXPECT_EQ(file, QStringLiteral("/tmp/bugreport.txt"));
    EXPECT_EQ(gCalls, (QStringList { "report forced", "report direct" }));
    // The hook outlives the test, so it is taken out again before another test runs.
    SetBugReportHook(nullptr);
}

TEST(CrashHooksTest, FreezePausesNestThroughTheHooks)
{
    gCalls.clear();
    SetFreezeDetectionHooks({ [] { gCalls.append("pause"); }, [] { gCalls.append("resume"); },
        [] { gCalls.append("alive"); } });
    {
        // The pause starts in the constructor and ends in the destructor, so "resume" is logged at
        // the closing brace, while the hooks are still set.
        TFreezeDetectionPause outer;
        ReportNotFrozen();
    }
    SetFreezeDetectionHooks({});
    // With the hooks gone this call must log nothing, which is why "alive" appears once in the
    // list.
    ReportNotFrozen();
    EXPECT_EQ(gCalls, (QStringList { "pause", "alive", "resume" }));
}

TEST(CrashHooksTest, CurrentExceptionText)
{
    // CurrentExceptionText is called inside the handler, where an exception is still current.
    // Outside one it gives an empty text, as the last check shows.
    auto textOf = [](auto iThrow) {
        try {
            iThrow();
        } catch (...) {
            return CurrentExceptionText();
        }
        return QString();
    };
    EXPECT_EQ(
        textOf([] { throw Exception(QStringLiteral("Unknown class: X")); }), "Unknown class: X");
    EXPECT_EQ(textOf([] { throw std::runtime_error("boom"); }), "boom");
    EXPECT_EQ(textOf([] { throw 42; }), "unknown exception");
    EXPECT_TRUE(CurrentExceptionText().isEmpty());
}

} // namespace
