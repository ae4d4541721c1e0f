/*
 * Repeats one loop on a worker thread: fetch the folders, run the engine over them, prune, count
 * the cycle, notify the owner, then wait.
 */
#include "db/DBImporterMonitor.h"

#include "core/SimpleThread.h"
#include "db/intf/DBImportSettings.h"

#include <QString>

TDBImporterMonitor::TDBImporterMonitor(
    TDBImporterEngine& iEngine, TFolderSource iFolders, TCycleEnd iCycleEnd, std::uint32_t iPauseMs)
    : fEngine(iEngine)
    , fFolders(std::move(iFolders))
    , fCycleEnd(std::move(iCycleEnd))
    , fPauseMs(iPauseMs)
{
    // Created last, since Run uses the other fields at once.
    fThread = std::make_unique<TSimpleThread>(
        false, [this] { Run(); }, QStringLiteral("DBImporter MonitorThread"));
}

TDBImporterMonitor::~TDBImporterMonitor()
{
    fThread.reset();
}

void TDBImporterMonitor::Wake()
{
    fThread->SignalEvent();
}

void TDBImporterMonitor::Run()
{
    // Asks for the current thread because fThread may still be unassigned when the new thread gets
    // here.
    TSimpleThread* thread = TSimpleThread::Current();
    while (!thread->Terminated()) {
        fEngine.RunCycle(fFolders ? fFolders() : std::vector<TDBImporterWatch>());
        fEngine.Prune();
        ++fCycles;
        if (fCycleEnd)
            fCycleEnd();
        thread->WaitForEvent(fPauseMs);
    }
}
