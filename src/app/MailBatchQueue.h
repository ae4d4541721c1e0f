#pragma once

// The sending side of the system log's e-mail output: entries are collected here and
// mailed from a thread of its own, so that a storm of entries becomes a few mails rather
// than one mail per entry, and a slow or unreachable mail server holds up nothing else.
//
// The first entry is mailed at once. After a mail has been sent (or has failed), the next
// one waits until Interval has passed since that mail began; everything that came in the
// meantime goes out in that one mail, oldest first. At most Capacity entries wait: later
// ones are dropped and counted, and the next mail says how many were left out. A mail of
// one entry is exactly the output's subject and body made from that entry; a mail of
// several has the subject of the first entry and the body lines of all of them.
//
// Threads: Add and Wake from any thread (a short lock, never a wait for the sending). The
// sender thread composes and sends without the lock. Freeing the queue ends the thread
// after the mail in progress; what still waits is discarded. The deque grows at the back
// and is taken whole by the thread in one swap.

#include "core/SimpleThread.h"
#include "core/SystemLogEntry.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TMailBatchQueue {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    // Sends one mail; may raise, the failure is dropped.
    using TSendProc = std::function<void(const QString& iSubject, const QString& iBody)>;

    struct TLimits {
        std::chrono::milliseconds Interval { std::chrono::minutes(1) };
        std::size_t Capacity = 100;
    };
    struct TTemplates {
        QString Subject;
        QString Body;
    };

    // iClock empty: the steady clock.
    TMailBatchQueue(const QString& iThreadName, const TTemplates& iTemplates,
        const TLimits& iLimits, TSendProc iSend, TClock iClock = {});
    ~TMailBatchQueue();
    TMailBatchQueue(const TMailBatchQueue&) = delete;
    TMailBatchQueue& operator=(const TMailBatchQueue&) = delete;

    void Add(const TSystemLogEntry& iEntry);
    // Has the thread look at its clock again (for a clock that is not the steady one).
    void Wake();
    // Entries waiting for their mail, and those dropped since the last mail.
    std::size_t PendingCount();
    std::size_t DroppedCount();

    // The subject and body of one mail of iEntries (not empty), iDropped left out.
    static void Compose(const TTemplates& iTemplates, const std::vector<TSystemLogEntry>& iEntries,
        std::size_t iDropped, QString& oSubject, QString& oBody);

private:
    void Execute();

    const TTemplates fTemplates;
    const TLimits fLimits;
    const TSendProc fSend;
    const TClock fClock;

    std::mutex fLock;
    std::deque<TSystemLogEntry> fPending;
    std::size_t fDropped = 0;
    bool fHasSent = false;
    std::chrono::steady_clock::time_point fLastSend;

    std::unique_ptr<TSimpleThread> fThread;
};
