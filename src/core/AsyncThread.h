#pragma once

// Runs one procedure on a new named thread that frees itself when the procedure returns.
// The caller keeps nothing and does not wait; an exception from the procedure ends the
// thread and goes to the debug output. Whoever must outlive every such thread (an
// instance that its procedures reach) can wait for them to end.

#include <QString>

#include <chrono>
#include <functional>

class TAsyncThread {
public:
    using TProc = std::function<void()>;

    // Starts the thread at once and returns.
    static void Run(TProc iProc, const QString& iName);
    // Waits until every thread Run started has ended, its procedure and what that held
    // freed; false when some still ran after iTimeout.
    static bool WaitForAll(std::chrono::milliseconds iTimeout);

private:
    TAsyncThread(TProc iProc, const QString& iName);
    void Execute();

    TProc fProc;
    QString fName;
};
