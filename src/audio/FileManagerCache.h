#pragma once

// The process-wide table of file data the file manager shares: one entry per cache key
// (the file name, its size and its last-write time, compared exactly), holding the shared
// data and the number of wrappers handed out for it.
//
// An entry is built outside the table's lock: the first request for a key leaves an
// in-progress entry in the table and builds the data (opening a file, starting a cache or
// download thread, a whole FTP download, a database-server resolution) on its own thread;
// requests for the same key wait for that build and share its result or its failure,
// while requests for every other key go on at once. A failed build leaves no entry.
//
// Threads: any; the table's lock guards the entries and is never held while data is built
// or freed.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class IFileData;

class TFileManagerCache {
public:
    using TBuilder = std::function<Ref<IFileData>()>;

    // The table of the process.
    static TFileManagerCache& Shared();

    // The shared data of iKey: that of the entry (one more reference counted), else what
    // iBuild makes, kept as a new entry with one reference and the original size and
    // time. iBuild's exception passes to the caller and to every request that waited.
    Ref<IFileData> Acquire(
        const QString& iKey, std::int64_t iOrigSize, TDateTime iOrigDate, const TBuilder& iBuild);
    // One reference less; the entry goes (and releases its data) with the last. Raises
    // "Attempt to free unknown FileManager stream: %s" for a key without an entry.
    void Release(const QString& iKey);

    // The references counted for iKey; 0 when it has no complete entry.
    std::int32_t RefCount(const QString& iKey);
    // The complete entries.
    std::int32_t Count();
    // The crash-report text: "File Manager Cache: ", two line breaks, then one line per
    // entry.
    QString Report();

private:
    struct TEntry {
        Ref<IFileData> FileData;
        TDateTime Created = 0;
        std::int64_t OrigSize = 0;
        TDateTime OrigDate = 0;
        std::int32_t RefCount = 0;
        bool Building = true;
        std::exception_ptr Error;
    };

    std::mutex fLock;
    std::condition_variable fBuilt;
    std::map<QString, std::shared_ptr<TEntry>> fEntries;
};
