#pragma once

// IDBImporterSession: the auto importer of one database as its window shows and steers it:
// the watched folders and the database's folder tree they are edited with, the state of
// every file the engine follows, the last lines of the log and the name of the log file
// (the one in force and the one in the configuration, which FlushConfig writes).
//
// Threads: the setters and FlushConfig on the owner's thread; Entries and LogLines from any.

#include "core/Interface.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class IConfigObjectList;
class IDBAccess;
class IPersistentArray;
struct TDBImporterWatch;

enum TImportState {
    isWaiting,
    isReady,
    isConverting,
    isUploading,
    isDone,
    isError,
    isSkipped,
};
// The state's caption for the status list ("Waiting...", "Done", ...).
QString ImportStateCaption(TImportState iState);

// What the engine knows of one file.
struct TImportInfo {
    QDateTime TimeFound;
    QString Filename; // the full path
    std::int64_t FileSize = 0;
    std::int64_t FileSizeAt = 0; // tick at which FileSize was recorded
    QDateTime TimeStamp; // last-write time at the latest scan
    TImportState State = isWaiting;
    QString ErrorMessage;
    std::int64_t ErrorTickCount = 0;
    QString ID; // the stored item's database ID
    bool SourceKept = false; // done, but the source could not be deleted
    bool Marked = false;
    std::shared_ptr<TDBImporterWatch> Folder; // taken when the file became ready
};

class IDBImporterSession {
public:
    virtual ~IDBImporterSession() = default;

    // The watched folders of the database, as a list the folders' page edits.
    virtual Ref<IConfigObjectList> FolderList() const = 0;
    virtual Ref<IDBAccess> Access() const = 0;
    // The database's folder tree, as last read; none before.
    virtual Ref<IPersistentArray> DBFolders() const = 0;
    virtual QString ConfiguredLogFilename() const = 0;
    virtual void SetConfiguredLogFilename(const QString& iValue) = 0;
    virtual void SetEffectiveLogFilename(const QString& iValue) = 0;
    // Writes the configured log file name.
    virtual void FlushConfig() = 0;
    // A copy of the engine's entries, in the order found.
    virtual std::vector<TImportInfo> Entries() const = 0;
    // The last lines of the log, oldest first.
    virtual QStringList LogLines() const = 0;
};
