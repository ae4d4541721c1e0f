#pragma once

// TStorageScan: the walk over a storage folder that finds the audio files the library
// should know. Depth first from the top; a folder holding "Quorvane-exclude.txt" is left
// out with everything below it, one holding "Quorvane-exclude-this.txt" gives no files of
// its own but its sub-folders are walked. Files whose names begin with "._" (resource
// forks), the folders ".AppleDouble" and "$RECYCLE.BIN" and links to folders (which could
// lead in circles or out of the storage) are skipped; a link to a file counts as the file.
// Marker and skipped folder names are matched without regard to case, as on the file
// systems storages came from.
//
// Relative paths use "/" and have no leading delimiter; folders end with "/".
//
// Threads: a scan runs on the thread that calls Run (a worker, never the GUI thread); the
// callbacks are called on it. Abort may be called from any thread.

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class TStorageScan {
public:
    static inline const QString kExcludeMarker = QStringLiteral("Quorvane-exclude.txt");
    static inline const QString kExcludeThisMarker = QStringLiteral("Quorvane-exclude-this.txt");

    // Whether the file (its name) is an audio file the library takes.
    using TAudioFilter = std::function<bool(const QString& iName)>;
    // Called for every audio file found, with its relative path.
    using TFileFound = std::function<void(const QString& iRelativePath)>;
    // Called when a folder is done, with its full path and the number of audio files of it.
    using TFolderDone = std::function<void(const QString& iFolder, int iFiles)>;

    TStorageScan(QString iRoot, TAudioFilter iFilter);

    void SetFolderDone(TFolderDone iCallback) { fFolderDone = std::move(iCallback); }
    // A flag of the caller's that ends the walk when set, beside Abort.
    void SetAbortFlag(const std::atomic<bool>* iFlag) { fAbortFlag = iFlag; }
    // Walks the tree; returns false when aborted. A folder that cannot be opened is passed
    // over as empty, except the top: "Cannot open the folder %s".
    bool Run(const TFileFound& iFound);
    void Abort() { fAborted = true; }

private:
    QString fRoot;
    TAudioFilter fFilter;
    TFolderDone fFolderDone;
    std::atomic<bool> fAborted { false };
    const std::atomic<bool>* fAbortFlag = nullptr;

    bool Aborted() const { return fAborted || (fAbortFlag && *fAbortFlag); }
};
