#pragma once

// TDBImporterMonitor: the worker thread "DBImporter MonitorThread" that runs the importer's
// cycles: it takes the folders as they are now, scans them, imports what is ready, tells
// the owner that a cycle ended and sleeps for the pause (or until woken). Stopping lets
// the cycle under way finish, including the import of every file ready in it.
//
// Threads: the folder source and the cycle callback run on the worker thread; Wake and
// the destructor may be called from any other thread.

#include "db/DBImporterEngine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TSimpleThread;

class TDBImporterMonitor {
public:
    using TFolderSource = std::function<std::vector<TDBImporterWatch>()>;
    using TCycleEnd = std::function<void()>;

    static constexpr std::uint32_t kPauseMs = 5'000;

    // Starts the thread at once.
    TDBImporterMonitor(TDBImporterEngine& iEngine, TFolderSource iFolders, TCycleEnd iCycleEnd,
        std::uint32_t iPauseMs = kPauseMs);
    // Stops the thread and waits for it.
    ~TDBImporterMonitor();
    TDBImporterMonitor(const TDBImporterMonitor&) = delete;
    TDBImporterMonitor& operator=(const TDBImporterMonitor&) = delete;

    // Ends the current pause early.
    void Wake();
    // Cycles completed so far.
    std::uint64_t Cycles() const { return fCycles.load(); }

private:
    void Run();

    TDBImporterEngine& fEngine;
    TFolderSource fFolders;
    TCycleEnd fCycleEnd;
    std::uint32_t fPauseMs;
    std::atomic<std::uint64_t> fCycles { 0 };
    std::unique_ptr<TSimpleThread> fThread;
};
