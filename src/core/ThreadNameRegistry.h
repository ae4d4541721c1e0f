#pragma once

// Names of the program's threads, kept in full.
//
// Linux cuts a thread's own name (the one `ps` and debuggers show) to 15 characters, so
// "MessageThread TPlaybackControl" would read "MessageThread T". This registry keeps the
// whole name per kernel thread ID for crash and freeze reports. Any thread may register,
// look up or forget names; one mutex guards the table.
//
// The crash reporter keeps a table of its own that its signal handler can read without
// locks; start-up keeps it in step through a mirror (core knows nothing of the crash
// reporter).

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

class TThreadNameRegistry {
public:
    // The kernel's ID of the calling thread (what crash reports and `top -H` show).
    static std::int64_t CurrentThreadID();

    // Registers iName for the calling thread and gives the thread that name (cut to the
    // system's limit) for debuggers. An empty name forgets the thread's entry.
    static void NameCurrentThread(const QString& iName);
    // Registers iName for the thread iThreadID without touching the system's name.
    static void Register(std::int64_t iThreadID, const QString& iName);
    // Removes the entry of iThreadID; unknown IDs are ignored.
    static void Forget(std::int64_t iThreadID);
    // The registered name, or an empty text.
    static QString Name(std::int64_t iThreadID);
    // Every entry, ordered by thread ID.
    static QList<QPair<std::int64_t, QString>> All();

    // Receives every change (an empty name: the entry was forgotten), under the registry's
    // lock, so it must not call back into the registry. SetMirror hands it every entry
    // there is first; null stops mirroring.
    using TMirror = void (*)(std::int64_t iThreadID, const QString& iName);
    static void SetMirror(TMirror iMirror);
};
