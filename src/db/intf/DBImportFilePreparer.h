#pragma once

// TDBImportFilePreparer: reads the files of an import ahead of it, in parallel: each file
// becomes its file item (tags, duration and whatever analysis the import tasks ask for)
// on one of a pool of worker threads, as many as the process's CPU set has cores, while
// the import stores them. The workers stay a few files ahead of the furthest one the
// import has taken or asked for (two each and iSlack more, sixteen unless told, to read on
// while the import waits for its disk), so the items waiting for it stay few however long
// the list.
//
// Take waits for the item of its index; a file that could not be read raises its error
// there. NextReady answers a file read that no Take has had yet, so that an import can
// store the files as they are read and never waits for a slow one while others are
// ready. An empty file name is a task that brings its item itself: nothing is read for it
// and Take answers none. The destructor stops the workers (a file being read is finished
// first).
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
        TFileImportTasks iTasks, int iWorkers = 0, int iSlack = 16);
    ~TDBImportFilePreparer();
    TDBImportFilePreparer(const TDBImportFilePreparer&) = delete;
    TDBImportFilePreparer& operator=(const TDBImportFilePreparer&) = delete;

    Ref<IPlaylistItem> Take(int iIndex);
    // The lowest index of a file read (or failed) that no Take has had yet, waiting iWait
    // at most for one; -1 when none came.
    int NextReady(std::chrono::milliseconds iWait);

    int Workers() const;

private:
    std::shared_ptr<TDBImportFilePreparerState> fState;
    std::vector<std::unique_ptr<TSimpleThread>> fWorkers;
};
