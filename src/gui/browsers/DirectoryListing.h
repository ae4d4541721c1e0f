#pragma once

// TDirectoryListing: what a folder browser shows, without widgets. The files of one folder
// that the filter admits (no subfolders), sorted by name without regard to case, and the
// duration of each. The folder is read and the durations are analysed on a worker thread;
// results reach the listing on the main thread's event loop, so the GUI thread never reads
// a file. Durations are cached by full path (a failure is cached as 0) until Reload, so a
// refresh of the same folder analyses only new files.
//
// The listing itself lives on the main thread; the filter and the duration reader run on
// the worker and must be safe there.

#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct TDirectoryEntry {
    QString Name;
    QString Path;
    // Seconds; below 0 while not known yet.
    double Duration = -1;
};

class TDirectoryListing {
public:
    using TFilter = std::function<bool(const QString& iFilename)>;
    using TDurationReader = std::function<double(const QString& iPath)>;

    // Without a reader no file is analysed and every duration stays unknown.
    TDirectoryListing(TFilter iFilter, TDurationReader iReader);
    // Stops the worker and waits for the file it is reading.
    ~TDirectoryListing();
    TDirectoryListing(const TDirectoryListing&) = delete;
    TDirectoryListing& operator=(const TDirectoryListing&) = delete;

    QString Folder() const { return fFolder; }
    // Reads the folder anew; the entries are replaced when the reading is done.
    void SetFolder(const QString& iFolder);
    // Reads the same folder again, keeping the cached durations.
    void Refresh();
    // Empties the duration cache and reads the folder again.
    void Reload();
    const std::vector<TDirectoryEntry>& Entries() const { return fEntries; }
    // Whether a reading or an analysis is still going on.
    bool Busy() const { return fPending > 0; }

    // Before and after the entries are replaced.
    std::function<void()> OnAboutToReset;
    std::function<void()> OnReset;
    // The durations of the entries first to last became known.
    std::function<void(int iFirst, int iLast)> OnDurations;

private:
    struct TDuration {
        QString Path;
        double Seconds;
    };
    void Scan();
    void Listed(int iGeneration, std::vector<TDirectoryEntry> iEntries);
    void Analysed(int iGeneration, const std::vector<TDuration>& iDurations);

    TFilter fFilter;
    TDurationReader fReader;
    QString fFolder;
    std::vector<TDirectoryEntry> fEntries;
    QHash<QString, int> fIndexOfPath;
    QHash<QString, double> fDurationCache;
    std::shared_ptr<std::atomic<int>> fGeneration = std::make_shared<std::atomic<int>>(0);
    int fPending = 0;
    // Receives the worker's results on the main thread; dropped with the listing.
    QObject fContext;
    QThreadPool fPool;
};
