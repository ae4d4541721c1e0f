#pragma once

// The play-log entries of a music-database connection that still have to reach the
// database, kept in a file so that neither a database that cannot be reached nor a
// restart of the program loses one.
//
// Every change of the queue rewrites the file through a temporary file renamed into
// place, so the file always holds either the old or the new queue. Entries are posted in
// the order they were queued, each removed only after the database took it; a post that
// fails for a reason that may pass (the server went away, a time-out) stops the round and
// the entry is posted again in the next one. An entry the database refuses for good (a
// malformed entry, an item it does not know) is dropped, with the refusal passed to the
// caller's error report, so that it cannot hold up those behind it.
//
// An entry the database took but whose answer was lost is posted again; the play-log
// routes store a start once per item and playback ID, and a stop repeated sets the same
// values, so a resent entry counts once.
//
// Threads: any. Enqueue never waits for a post; one flush runs at a time.

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>
#include <vector>

struct TPlayLogEntry {
    // "/playlistlog/start" or "/playlistlog/stop".
    QString Path;
    QString Station;
    // The upload document as compact JSON text.
    QByteArray Body;

    bool operator==(const TPlayLogEntry&) const = default;
};

class TPlayLogQueue {
public:
    // Raises on failure.
    using TPost = std::function<void(const TPlayLogEntry&)>;
    using TReport = std::function<void(const TPlayLogEntry&, const QString& iError)>;

    // Reads what the file holds; an unreadable file is kept aside as "<file>.bad" and the
    // queue starts empty.
    explicit TPlayLogQueue(QString iFilename);

    // Appends the entry and writes the file; raises when the file cannot be written (the
    // entry stays queued in memory).
    void Enqueue(const TPlayLogEntry& iEntry);
    // Posts the queued entries in order until one fails; answers how many were taken.
    // Failures go to iReport (which may be empty).
    int Flush(const TPost& iPost, const TReport& iReport);

    std::vector<TPlayLogEntry> Entries();
    bool IsEmpty();
    const QString& Filename() const { return fFilename; }

private:
    void Load();
    // Under fLock.
    void Save();

    QString fFilename;
    std::mutex fFlushLock;
    std::mutex fLock;
    std::vector<TPlayLogEntry> fEntries;
};
