#pragma once

// TDBImporterEngine: moves complete audio files put into watched folders into the music
// library database. Each scan lists the enabled folders and follows every file through
// waiting (its size recorded), ready (the size unchanged for 10 s), uploading and done;
// a file the database already holds under the Skip policy ends skipped, any other failure
// in error. A done, failed or skipped file seen again is a new file: a done one at once, a
// failed one when it changed or a minute has passed since the failure, a skipped one only
// when it changed. ImportReady imports the ready files one after another in the order in
// which they were found, and deletes each source with the side-car files its item was
// built from. A source that cannot be deleted stays done, with a warning in the log, and
// is not imported again until it changes.
//
// Time comes from the tick source (milliseconds, never going back), so that tests drive
// the timers. Log lines go to the log sink without a time stamp.
//
// Threads: Scan and ImportReady run on one worker thread; Entries and Prune may be called
// from any thread. The entries are guarded by one lock, never held while files are
// listed, imported or deleted, nor while the log sink runs.

#include "db/intf/DBImporterSessionIntf.h"

#include "core/InstanceTypes.h"
#include "core/Interface.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IDBAccess;
class IDBImportSettings;
class IInstanceData;

// A watched folder as one scan sees it.
struct TDBImporterWatch {
    bool Enabled = true;
    QString Folder; // empty: the folder is skipped
    QString DBFolder; // the database folder that receives the new items
    TFileImportTasks ImportTasks = AllFileImportTasks();
    // On: ImportSettings apply; off: the settings the database holds for DBFolder.
    bool ImportSettingsOverride = false;
    Ref<IDBImportSettings> ImportSettings;
    bool EmbeddedPlaylists = true; // playlist files are imported as well

    static TFileImportTasks AllFileImportTasks();
};

class TDBImporterEngine {
public:
    using TTickSource = std::function<std::int64_t()>;
    using TLogSink = std::function<void(const QString&)>;

    static constexpr std::int64_t kSettleMs = 10'000;
    static constexpr std::int64_t kRetryMs = 60'000;
    static constexpr std::size_t kKeptEntries = 200;

    TDBImporterEngine(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
        TTickSource iTicks, TLogSink iLog);
    ~TDBImporterEngine();
    TDBImporterEngine(const TDBImporterEngine&) = delete;
    TDBImporterEngine& operator=(const TDBImporterEngine&) = delete;

    // Called (on the worker thread) whenever the entries changed in a way the status list
    // shows: after a scan, when a file is taken, converted and finished.
    void SetStatusSink(std::function<void()> iStatus) { fStatus = std::move(iStatus); }
    // The file that records the import under way, so that a file whose upload was under
    // way when the program was stopped (killed) is not stored twice: the next attempt at
    // it, when it is unchanged, uploads it under the Skip policy, and a file of that name
    // found in the storage then leaves it skipped. Read here, before the first scan.
    void SetJournal(const QString& iPath);

    // One scan of the folders, in list order.
    void Scan(const std::vector<TDBImporterWatch>& iFolders);
    // Imports every ready file; answers how many were taken.
    int ImportReady();
    // A scan followed by the import of what is ready.
    void RunCycle(const std::vector<TDBImporterWatch>& iFolders);

    // A copy of the entries in discovery order.
    std::vector<TImportInfo> Entries() const;
    // Beyond kKeptEntries entries, drops the finished ones from the oldest on.
    void Prune();

private:
    void ScanFolder(const TDBImporterWatch& iFolder);
    struct TInterruptedImport {
        QString Filename;
        std::int64_t FileSize = 0;
        QDateTime TimeStamp;
    };
    // Answers the new item's database ID; oSourceKept tells that the source stayed.
    // ioEntry is the listed entry (its state shows the conversion), iEntry a copy of it.
    QString ImportOne(TImportInfo& ioEntry, const TImportInfo& iEntry,
        const TInterruptedImport& iInterrupted, std::vector<QString>& oWarnings, bool& oSourceKept);
    // Records the import of iEntry as under way (iInterrupted: its record from before, when
    // it has one), beside the interrupted imports not tried yet; null: none is under way.
    void WriteJournal(const TImportInfo* iEntry, const TInterruptedImport& iInterrupted);
    void RemoveEntry(std::size_t iIndex);
    void Log(const QString& iLine) const;

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    TTickSource fTicks;
    TLogSink fLog;
    std::function<void()> fStatus;
    QString fJournal;
    std::vector<TInterruptedImport> fInterrupted; // read from the journal, each used once

    mutable std::recursive_mutex fMutex;
    std::vector<std::unique_ptr<TImportInfo>> fEntries;
    QHash<QString, TImportInfo*> fByKey; // the full path in lower case
};
