#pragma once

// TDBImportFilePreparer: reads the files of an import ahead of it, in parallel: each file
// becomes its file item (tags, duration and whatever analysis the import tasks ask for)
// on one of a pool of worker threads, as many as the process's CPU set has cores, while
// the import stores the items one by one in list order. The workers stay a few files
// ahead of the import (two each and sixteen more, to read on while the import waits for
// its disk), so the items waiting for it stay few however long the list.
//
// Take waits for the item of its index; a file that could not be read raises its error
// there, in the order of the list. An empty file name is a task that brings its item
// itself: nothing is read for it and Take answers none. The destructor stops the workers
// (a file being read is finished first).
//
// Threads: Take on one thread (the import's); the items are made on the workers.

#include "core/Interface.h"
#include "core/InstanceTypes.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

class IInstanceData;
class IPlaylistItem;
class TSimpleThread;
struct TDBImportFilePreparerState;

class TDBImportFilePreparer {
public:
    // iWorkers 0: one per core of the CPU set.
    TDBImportFilePreparer(const Ref<IInstanceData>& iInstance, const QStringList& iFiles,
        TFileImportTasks iTasks, int iWorkers = 0);
    ~TDBImportFilePreparer();
    TDBImportFilePreparer(const TDBImportFilePreparer&) = delete;
    TDBImportFilePreparer& operator=(const TDBImportFilePreparer&) = delete;

    Ref<IPlaylistItem> Take(int iIndex);
    // Whether the file of iIndex is read (or failed), waiting iWait at most for it.
    bool WaitReady(int iIndex, std::chrono::milliseconds iWait);

    int Workers() const;

private:
    std::shared_ptr<TDBImportFilePreparerState> fState;
    std::vector<std::unique_ptr<TSimpleThread>> fWorkers;
};
