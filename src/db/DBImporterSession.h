#pragma once

// TDBImporterSession: the auto importer of one database as the program runs it, with or
// without its window. It keeps the database's watched folders (configuration category
// "dbimporter", sections "<database ID>_Folder0" ...), runs the engine on the monitor
// thread over a fresh copy of them at every cycle, and writes the log: each line, the
// local date and time and ": " in front, is kept (the last 50), handed to the line sink
// and, unless kept out, appended to the log file. The log file's name is a text template
// ("dbimporter"/"Options"/"Logfile", empty: no file), expanded at each line at the
// instance's current time; the file is written in the legacy code page with CR LF. A
// line that cannot be written adds "Error writing to log file %s: %s", kept out of the
// file.
//
// The name in force (EffectiveLogFilename) and the name in the configuration may differ
// while the name is being edited: FlushConfig writes the configured one.
//
// The engine's journal lies in the instance's root folder, "DBImporter/<database ID>.
// pending", so that an import cut short by a stop is not stored twice (DBImporterEngine.h).
//
// Threads: Start, Stop, FlushConfig and the setters on the owner's thread; the sinks run
// on the monitor thread; Entries, LogLines and AddLogLine from any thread.

#include "db/DBImporterEngine.h"
#include "db/intf/DBImporterSessionIntf.h"
#include "db/DBImporterMonitor.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IDBAccess;
class IDBImporterFolderList;
class IPersistentArray;
class IInstanceData;

class TDBImporterSession : public IDBImporterSession {
public:
    using TLineSink = std::function<void(const QString&)>;
    using TStatusSink = std::function<void()>;

    static constexpr int kKeptLogLines = 50;
    static inline const QString kOptionsSection = QStringLiteral("Options");
    static inline const QString kLogfileKey = QStringLiteral("Logfile");

    // Reads the folders and the log file name of the database from the configuration.
    // iTicks: the millisecond tick source (the system's monotonic clock when empty).
    TDBImporterSession(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
        TDBImporterEngine::TTickSource iTicks = {});
    ~TDBImporterSession() override;
    TDBImporterSession(const TDBImporterSession&) = delete;
    TDBImporterSession& operator=(const TDBImporterSession&) = delete;

    // Starts the monitor thread; iPauseMs is the pause between cycles.
    void Start(TLineSink iLines, TStatusSink iStatus,
        std::uint32_t iPauseMs = TDBImporterMonitor::kPauseMs);
    // Stops the monitor thread (the cycle under way ends first) and writes the
    // configuration.
    void Stop();
    // Ends the current pause between cycles early.
    void Wake();

    // The live folder list: edits take effect at the next cycle.
    Ref<IDBImporterFolderList> Folders() const;
    Ref<IConfigObjectList> FolderList() const override;
    Ref<IDBAccess> Access() const override;
    // With iOn, the database's folder records are read at every cycle (on the monitor
    // thread), for the folder forms, which do not ask the database themselves.
    void SetReadDBFolders(bool iOn) { fReadDBFolders = iOn; }
    // The records as last read; null before the first read or when it failed.
    Ref<IPersistentArray> DBFolders() const override;
    QString DatabaseID() const { return fDatabaseID; }

    QString ConfiguredLogFilename() const override;
    // Stores the text as the configured name and writes the configuration.
    void SetConfiguredLogFilename(const QString& iValue) override;
    QString EffectiveLogFilename() const;
    void SetEffectiveLogFilename(const QString& iValue) override;
    // Writes the folder list and the configured log file name.
    void FlushConfig() override;

    std::vector<TImportInfo> Entries() const override;
    QStringList LogLines() const override;
    void AddLogLine(const QString& iLine, bool iKeepOutOfFile = false);

private:
    void ReadDBFolders();

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QString fDatabaseID;
    Ref<IDBImporterFolderList> fFolders;
    std::unique_ptr<TDBImporterEngine> fEngine;
    std::unique_ptr<TDBImporterMonitor> fMonitor;
    TLineSink fLineSink;
    TStatusSink fStatusSink;
    std::atomic<bool> fReadDBFolders { false };
    Ref<IPersistentArray> fDBFolders; // under fLogMutex

    mutable std::mutex fLogMutex;
    QStringList fLogLines;
    QString fConfiguredLogFilename;
    QString fEffectiveLogFilename;
};
