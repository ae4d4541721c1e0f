/*
 * Reads a folder, then the durations of its files, as two tasks on a one-thread pool that post
 * their results to the main thread as queued calls. Scan starts the first under a new generation
 * number; Listed swaps in the sorted entries, fills in cached durations and starts the second for
 * the rest; Analysed stores each batch. The generation counter is shared with the tasks, so a
 * newer Scan makes older ones stop and their late results be ignored.
 */
#include "gui/browsers/DirectoryListing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace {

// Results are handed over in batches, so that a large folder does not flood the event
// loop, yet the first durations show soon.
constexpr std::size_t kBatchSize = 64;
constexpr qint64 kBatchMilliseconds = 100;

} // namespace

TDirectoryListing::TDirectoryListing(TFilter iFilter, TDurationReader iReader)
    : fFilter(std::move(iFilter))
    , fReader(std::move(iReader))
{
    fPool.setMaxThreadCount(1);
}

TDirectoryListing::~TDirectoryListing()
{
    // The new generation makes a running task return at its next check. The wait must come before
    // the members go, because the tasks reach fContext through this.
    ++*fGeneration;
    fPool.clear();
    fPool.waitForDone();
}

void TDirectoryListing::SetFolder(const QString& iFolder)
{
    fFolder = iFolder;
    Scan();
}

void TDirectoryListing::Refresh()
{
    Scan();
}

void TDirectoryListing::Reload()
{
    fDurationCache.clear();
    Scan();
}

void TDirectoryListing::Scan()
{
    const int generation = ++*fGeneration;
    fPool.clear();
    // Set, not counted up: a superseded task returns without reporting, so a count would never get
    // back to 0.
    fPending = 1;
    // Copies, so that the worker does not read members the main thread may change meanwhile.
    const QString folder = fFolder;
    const TFilter filter = fFilter;
    std::shared_ptr<std::atomic<int>> current = fGeneration;
    fPool.start([this, generation, folder, filter, current] {
        std::vector<TDirectoryEntry> entries;
        // An empty folder name still posts an empty list, which clears the entries and ends the
        // pending state.
        if (!folder.isEmpty()) {
            const QDir dir(folder);
            for (const QString& name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
                if (*current != generation)
                    return;
                if (!filter || filter(name))
                    entries.push_back({ name, dir.filePath(name), -1 });
            }
        }
        std::sort(
            entries.begin(), entries.end(), [](const TDirectoryEntry& a, const TDirectoryEntry& b) {
                return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
            });
        QMetaObject::invokeMethod(
            &fContext,
            [this, generation, list = std::move(entries)]() mutable {
                Listed(generation, std::move(list));
            },
            Qt::QueuedConnection);
    });
}

void TDirectoryListing::Listed(int iGeneration, std::vector<TDirectoryEntry> iEntries)
{
    // Checked again here, since a newer Scan may have begun while this call waited in the event
    // loop.
    if (iGeneration != *fGeneration)
        return;
    if (OnAboutToReset)
        OnAboutToReset();
    fEntries = std::move(iEntries);
    fIndexOfPath.clear();
    QStringList unknown;
    for (int i = 0; i < static_cast<int>(fEntries.size()); ++i) {
        TDirectoryEntry& entry = fEntries[static_cast<std::size_t>(i)];
        fIndexOfPath.insert(entry.Path, i);
        const auto cached = fDurationCache.constFind(entry.Path);
        if (cached != fDurationCache.constEnd())
            entry.Duration = *cached;
        else
            unknown.append(entry.Path);
    }
    fPending = 0;
    if (OnReset)
        OnReset();
    if (!fReader || unknown.isEmpty())
        return;

    fPending = 1;
    const TDurationReader reader = fReader;
    std::shared_ptr<std::atomic<int>> current = fGeneration;
    fPool.start([this, iGeneration, unknown, reader, current] {
        std::vector<TDuration> batch;
        QElapsedTimer sinceSent;
        sinceSent.start();
        const auto send = [&](bool iLast) {
            QMetaObject::invokeMethod(
                &fContext,
                [this, iGeneration, durations = std::move(batch), iLast] {
                    Analysed(iGeneration, durations);
                    // The last batch may be empty but still ends the pending state, unless a newer
                    // Scan has set it for its own work.
                    if (iLast && iGeneration == *fGeneration)
                        fPending = 0;
                },
                Qt::QueuedConnection);
            batch.clear();
            sinceSent.restart();
        };
        for (const QString& path : unknown) {
            if (*current != iGeneration)
                return;
            double seconds = 0;
            try {
                seconds = std::max(0.0, reader(path));
            } catch (...) {
                // An exception must not leave the pool's thread. It counts as 0, as does a
                // negative result, since below 0 means unknown.
                seconds = 0;
            }
            batch.push_back({ path, seconds });
            // With 150 quick files the batches hold 64, 64 and 22; a single file that takes 100 ms
            // or longer is sent at once.
            if (batch.size() >= kBatchSize || sinceSent.elapsed() >= kBatchMilliseconds)
                send(false);
        }
        send(true);
    });
}

void TDirectoryListing::Analysed(int iGeneration, const std::vector<TDuration>& iDurations)
{
    // Late batches are not even cached, so values read before a Reload cannot refill the emptied
    // cache.
    if (iGeneration != *fGeneration || iDurations.empty())
        return;
    // Starts as an empty range that each entry widens: a batch for rows 7 and 3 reports 3 to 7,
    // including rows between that did not change.
    int first = static_cast<int>(fEntries.size());
    int last = -1;
    for (const TDuration& d : iDurations) {
        fDurationCache.insert(d.Path, d.Seconds);
        const auto index = fIndexOfPath.constFind(d.Path);
        if (index == fIndexOfPath.constEnd())
            continue;
        fEntries[static_cast<std::size_t>(*index)].Duration = d.Seconds;
        first = std::min(first, *index);
        last = std::max(last, *index);
    }
    if (last >= 0 && OnDurations)
        OnDurations(first, last);
}
