/*
 * Tests the freeze watchdog against a small job loop on its own thread, which a job can block on
 * demand. The watchdog gets a function that posts to this loop, and the tests block the loop, wait
 * for the watchdog's counters to move and read the report file. They wait on counters instead of
 * fixed times, so a slow machine only makes them longer. fRelease is what frees the blocked job.
 */
#include "platform/crash/CrashReporter.h"
#include "platform/crash/FreezeWatchdog.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WaitFor;
using namespace std::chrono_literals;

// A main loop of the test's own: one thread running queued jobs in turn.
class TTestMainLoop {
public:
    TTestMainLoop()
    {
        fThread = std::thread([this] {
            TCrashReporter::NameCurrentThread(QStringLiteral("TestMainLoop"));
            std::unique_lock lock(fLock);
            while (!fStop) {
                if (fJobs.empty()) {
                    // A wake-up proves nothing by itself, so the loop goes back and looks at fStop
                    // and the queue again.
                    fWake.wait(lock);
                    continue;
                }
                auto job = std::move(fJobs.front());
                fJobs.pop_front();
                // The job runs unlocked. Otherwise Post would wait for as long as the job blocks,
                // which would hold up the watchdog too, and a job that posts another would
                // deadlock.
                lock.unlock();
                job();
                lock.lock();
            }
        });
    }
    ~TTestMainLoop()
    {
        {
            // fStop is read between jobs: those still queued are dropped, but a running one must
            // return before the join can end.
            std::lock_guard guard(fLock);
            fStop = true;
            fWake.notify_all();
        }
        fThread.join();
    }
    void Post(std::function<void()> iJob)
    {
        std::lock_guard guard(fLock);
        fJobs.push_back(std::move(iJob));
        fWake.notify_all();
    }
    TFreezeWatchdog::TPoster Poster()
    {
        // Captures this, so the loop must outlive the watchdog. The tests keep the watchdog as a
        // local, which is gone before the fixture's members.
        return [this](std::function<void()> iJob) { Post(std::move(iJob)); };
    }

private:
    std::mutex fLock;
    std::condition_variable fWake;
    std::deque<std::function<void()>> fJobs;
    bool fStop = false;
    std::thread fThread;
};

// Exported, so that the freeze report's backtrace names it.
__attribute__((noinline)) void BlockingJob(std::atomic<bool>* iRelease)
{
    while (!*iRelease)
        std::this_thread::sleep_for(1ms);
}

class FreezeWatchdogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TCrashReportConfig config;
        config.BugReportFile = fDir.File("bugreport.txt");
        TCrashReporter::Configure(config);
    }
    // A failed assertion must not leave the loop blocked: its destructor joins it.
    void TearDown() override { fRelease = true; }
    QString Report() const { return QString::fromUtf8(ReadFileBytes(fDir.File("bugreport.txt"))); }
    void Block()
    {
        // Cleared before posting, because an earlier release leaves it true and the new job would
        // then return at once.
        fRelease = false;
        fLoop.Post([this] { BlockingJob(&fRelease); });
    }
    TempDir fDir;
    TTestMainLoop fLoop;
    std::atomic<bool> fRelease { false };
};

TEST_F(FreezeWatchdogTest, BlockedLoopGivesOneReportPerFreeze)
{
    TFreezeWatchdog watchdog(fLoop.Poster(), 100ms);
    // First a loop that answers: several checks must pass without a report.
    ASSERT_TRUE(WaitFor([&] { return watchdog.Checks() > 5; }, 20s));
    EXPECT_EQ(watchdog.FreezeReports(), 0);

    Block();
    ASSERT_TRUE(WaitFor([&] { return watchdog.FreezeReports() == 1; }, 20s));
    const QString report = Report();
    EXPECT_TRUE(report.contains(QStringLiteral("freeze report"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("has not answered for")));
    EXPECT_TRUE(report.contains(QStringLiteral("\"TestMainLoop\"")));
    EXPECT_TRUE(report.contains(QStringLiteral("\"FreezeWatchdog\"")));
    const qsizetype backtrace = report.indexOf(QStringLiteral("\nbacktrace:\n"));
    EXPECT_GT(report.indexOf(QStringLiteral("BlockingJob"), backtrace), backtrace)
        << report.toStdString();

    // Still frozen: no second report; after the loop answers again a new freeze counts.
    const auto checks = watchdog.Checks();
    // Ten more checks on the same blocked job must leave the count at 1.
    ASSERT_TRUE(WaitFor([&] { return watchdog.Checks() > checks + 10; }, 20s));
    EXPECT_EQ(watchdog.FreezeReports(), 1);
    fRelease = true;
    // Gives the first job time to see the release. If Block cleared fRelease too early, that job
    // would go on waiting and the two freezes would be one.
    const auto released = watchdog.Checks();
    ASSERT_TRUE(WaitFor([&] { return watchdog.Checks() > released + 3; }, 20s));
    Block();
    ASSERT_TRUE(WaitFor([&] { return watchdog.FreezeReports() == 2; }, 20s));
    fRelease = true;
}

TEST_F(FreezeWatchdogTest, PausedTimeDoesNotCount)
{
    TFreezeWatchdog watchdog(fLoop.Poster(), 50ms);
    {
        TFreezePause pause(&watchdog);
        Block();
        const auto checks = watchdog.Checks();
        // Checks keep counting during the pause, which shows that the watchdog was running and
        // still wrote nothing about the blocked loop.
        ASSERT_TRUE(WaitFor([&] { return watchdog.Checks() > checks + 20; }, 20s));
        EXPECT_EQ(watchdog.FreezeReports(), 0);
    }
    // The loop is still blocked once the long work ends: now it counts.
    ASSERT_TRUE(WaitFor([&] { return watchdog.FreezeReports() == 1; }, 20s));
    fRelease = true;
}
