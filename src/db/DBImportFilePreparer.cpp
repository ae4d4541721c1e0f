/*
 * Reads files into items on worker threads, a bounded distance ahead of the consumer. Workers draw
 * indexes from Next, read without holding the lock and publish into Slots; Take waits for a slot,
 * empties it and raises Wanted, which lets the workers go on. NextReady lets the consumer pick
 * finished files out of order. One mutex guards the slots and counters, and one condition variable
 * signals their changes, so each waiter rechecks its own condition. Instance, Files, Tasks and
 * Ahead are set before the threads start and only read afterwards.
 */
#include "db/intf/DBImportFilePreparer.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ProcessorCount.h"
#include "core/SimpleThread.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

struct TDBImportFilePreparerState {
    struct TSlot {
        bool Done = false;
        bool Taken = false;
        Ref<IPlaylistItem> Item;
        QString Error;
    };

    Ref<IInstanceData> Instance;
    QStringList Files;
    TFileImportTasks Tasks;
    int Ahead = 1;

    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<TSlot> Slots;
    int Next = 0;
    // The highest index asked of Take so far; it does not fall when files are taken out of order.
    int Wanted = 0;
    // Every index below it is taken.
    int Untaken = 0;
    bool Stop = false;

    void Work()
    {
        const int count = static_cast<int>(Files.size());
        for (;;) {
            int index = 0;
            {
                std::unique_lock lock(Lock);
                // With Ahead 32 and Wanted 0, the indexes 0 to 31 are given out; Take(1) then
                // frees index 32.
                Changed.wait(lock, [&] { return Stop || Next >= count || Next < Wanted + Ahead; });
                if (Stop || Next >= count)
                    return;
                index = Next++;
            }
            TSlot slot;
            slot.Done = true;
            // Read only: at() never detaches the list the workers share.
            const QString& file = Files.at(index);
            if (!file.isEmpty()) {
                // A failure is kept as text, because it has to surface in Take on the consumer's
                // thread.
                try {
                    slot.Item = Instance->GetFactory()->CreatePlaylistItemFromFile(file, Tasks, {});
                    if (!slot.Item)
                        slot.Error = QStringLiteral("Cannot read %1").arg(file);
                } catch (const Exception& e) {
                    slot.Error = e.Message();
                } catch (const std::exception& e) {
                    slot.Error = QString::fromUtf8(e.what());
                }
            }
            {
                std::lock_guard lock(Lock);
                Slots[static_cast<std::size_t>(index)] = std::move(slot);
            }
            Changed.notify_all();
        }
    }
};

TDBImportFilePreparer::TDBImportFilePreparer(const Ref<IInstanceData>& iInstance,
    const QStringList& iFiles, TFileImportTasks iTasks, int iWorkers, int iSlack)
    : fState(std::make_shared<TDBImportFilePreparerState>())
{
    fState->Instance = iInstance;
    fState->Files = iFiles;
    fState->Tasks = iTasks;
    fState->Slots.resize(static_cast<std::size_t>(iFiles.size()));
    const int files = static_cast<int>(iFiles.size());
    // With iWorkers 0, 8 cores and iSlack 16, 100 files give 8 workers and an Ahead of 32, while 3
    // files give 3 workers and 22.
    const int workers = std::max(1, std::min(iWorkers > 0 ? iWorkers : ProcessorCount(), files));
    // Beyond a file or two for each worker, some more: while the import waits for the disk
    // (each stored file and its item are synced), the workers read on instead of idling.
    fState->Ahead = 2 * workers + std::max(0, iSlack);
    if (files == 0)
        return;
    fWorkers.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i)
        fWorkers.push_back(std::make_unique<TSimpleThread>(
            false, [state = fState] { state->Work(); }, QStringLiteral("ImportFilePreparer")));
}

TDBImportFilePreparer::~TDBImportFilePreparer()
{
    {
        // Stop is set under the lock, or a worker between testing its condition and going to sleep
        // could miss the wake-up.
        std::lock_guard lock(fState->Lock);
        fState->Stop = true;
    }
    fState->Changed.notify_all();
    fWorkers.clear();
}

int TDBImportFilePreparer::Workers() const
{
    return static_cast<int>(fWorkers.size());
}

Ref<IPlaylistItem> TDBImportFilePreparer::Take(int iIndex)
{
    TDBImportFilePreparerState::TSlot slot;
    {
        std::unique_lock lock(fState->Lock);
        fState->Wanted = std::max(fState->Wanted, iIndex);
        fState->Changed.notify_all();
        // The reference stays valid through the wait, since Slots gets its size in the constructor
        // and is not resized later.
        auto& wanted = fState->Slots.at(static_cast<std::size_t>(iIndex));
        fState->Changed.wait(lock, [&] { return wanted.Done; });
        slot = std::move(wanted);
        // The emptied slot lets go of its item but stays done, so a second Take of this index
        // returns none at once instead of waiting forever.
        wanted = {};
        wanted.Done = true;
        wanted.Taken = true;
        auto& list = fState->Slots;
        int& untaken = fState->Untaken;
        // Taking 2, 0 and 1 in that order leaves Untaken at 0, then 1, then 3.
        while (untaken < static_cast<int>(list.size())
            && list[static_cast<std::size_t>(untaken)].Taken)
            ++untaken;
    }
    if (!slot.Error.isEmpty())
        throw Exception(slot.Error);
    return slot.Item;
}

// Gives the lowest index that is done and not taken, or -1 when iWait runs out. The slot is only
// looked at: the same index can come back until Take is called for it. A file that failed counts
// as ready too, its error being raised by Take. Wanted is not moved here, so only Take lets the
// workers read further ahead.
int TDBImportFilePreparer::NextReady(std::chrono::milliseconds iWait)
{
    std::unique_lock lock(fState->Lock);
    int found = -1;
    const auto ready = [&] {
        const auto& list = fState->Slots;
        // Indexes from Next on have not been given to a worker, so none of them can be done.
        for (int i = fState->Untaken; i < fState->Next; ++i) {
            const auto& slot = list[static_cast<std::size_t>(i)];
            if (slot.Done && !slot.Taken) {
                found = i;
                return true;
            }
        }
        return false;
    };
    fState->Changed.wait_for(lock, iWait, ready);
    return found;
}
