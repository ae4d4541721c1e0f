#pragma once

// The statements a database log output could not deliver because its database was not
// reachable, kept on disk until it is again: an append-only journal, one JSON object a
// line ({"sql": text, "values": [texts]}), LF-ended. An entry is appended in one write, so
// a process killed while it appends leaves at most a torn last line, which is ignored (and
// cut off before the next append). What is left after a replay is written beside the file
// and renamed into place. The journal holds at most a fixed number of entries; one more is
// refused.
//
// Threads: one thread at a time (the output's, under its lock); nothing here locks.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TDatabaseLogQueue {
public:
    struct TEntry {
        QString Statement;
        QStringList Values;
        friend bool operator==(const TEntry&, const TEntry&) = default;
    };

    TDatabaseLogQueue(QString iFilename, std::int32_t iCapacity);

    const QString& Filename() const { return fFilename; }
    std::int32_t Capacity() const { return fCapacity; }
    // The entries waiting; 0 without a journal.
    std::int32_t Count();
    // The waiting entries, oldest first.
    QList<TEntry> Entries();
    // Appends one entry; raises Exception "The database log queue is full (%d entries)"
    // when it holds Capacity entries, or the file's error.
    void Append(const TEntry& iEntry);
    // Makes iEntries the whole journal (none: the file goes).
    void Replace(const QList<TEntry>& iEntries);

private:
    // Reads the journal: the whole lines, and cuts a torn last line off the file.
    QList<TEntry> Load();

    QString fFilename;
    std::int32_t fCapacity;
    std::optional<std::int32_t> fCount;
};
