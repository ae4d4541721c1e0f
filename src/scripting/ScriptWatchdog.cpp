/*
 * Keeps a table of scripts with their deadlines and stops those still listed when their time is
 * up. A TScriptWatch puts its entry in when it is made and takes it out when it ends, while one
 * shared thread, started with the first entry, sleeps until the nearest deadline. One mutex guards
 * the table and stays held while a report runs, so a report must not make or end a watch itself.
 */
#include "scripting/ScriptWatchdog.h"

#include "core/ThreadBody.h"
#include "scripting/QuorvaneScript.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

class TWatchdog {
public:
    struct TEntry {
        std::chrono::steady_clock::time_point Deadline;
        TQuorvaneScript* Script = nullptr;
        std::function<void()> Report;
    };

    static TWatchdog& Instance()
    {
        static TWatchdog* sWatchdog = new TWatchdog; // lives as long as the process
        return *sWatchdog;
    }

    std::uint64_t Add(TEntry iEntry)
    {
        std::lock_guard guard(fLock);
        // Counting starts at 1, so that an fID of 0 can mean that nothing is watched.
        const std::uint64_t id = ++fLastID;
        fEntries.emplace(id, std::move(iEntry));
        if (!fThread.joinable())
            fThread = StartThread(QStringLiteral("Script Watchdog"), [this] { Run(); });
        fWake.notify_all();
        return id;
    }
    // Once it returns, the entry's script is never touched again.
    void Remove(std::uint64_t iID)
    {
        std::lock_guard guard(fLock);
        // The entry is already gone if the deadline struck first; erase then does nothing.
        fEntries.erase(iID);
    }

private:
    TWatchdog() = default;

    void Run()
    {
        std::unique_lock lock(fLock);
        for (;;) {
            auto next = std::chrono::steady_clock::time_point::max();
            const auto now = std::chrono::steady_clock::now();
            for (auto it = fEntries.begin(); it != fEntries.end();) {
                if (it->second.Deadline <= now) {
                    // Under the lock, so that the watch cannot end while its script stops.
                    if (it->second.Report)
                        it->second.Report();
                    it->second.Script->Stop();
                    it = fEntries.erase(it);
                } else {
                    next = std::min(next, it->second.Deadline);
                    ++it;
                }
            }
            // With deadlines at 100 and 250 ms and the clock at 120, the first entry is stopped
            // and erased, and the wait lasts until 250. A wake-up without cause only repeats the
            // scan.
            if (next == std::chrono::steady_clock::time_point::max())
                fWake.wait(lock);
            else
                fWake.wait_until(lock, next);
        }
    }

    std::mutex fLock;
    std::condition_variable fWake;
    std::map<std::uint64_t, TEntry> fEntries;
    std::uint64_t fLastID = 0;
    std::thread fThread;
};

} // namespace

TScriptWatch::TScriptWatch(
    TQuorvaneScript& iScript, std::chrono::milliseconds iLimit, std::function<void()> iReport)
{
    if (iLimit.count() > 0)
        fID = TWatchdog::Instance().Add(
            { std::chrono::steady_clock::now() + iLimit, &iScript, std::move(iReport) });
}

TScriptWatch::~TScriptWatch()
{
    if (fID)
        TWatchdog::Instance().Remove(fID);
}
