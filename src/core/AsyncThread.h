#pragma once

// Runs one procedure on a new named thread that frees itself when the procedure returns.
// The caller keeps nothing and does not wait; an exception from the procedure ends the
// thread and goes to the debug output.

#include <QString>

#include <functional>

class TAsyncThread {
public:
    using TProc = std::function<void()>;

    // Starts the thread at once and returns.
    static void Run(TProc iProc, const QString& iName);

private:
    TAsyncThread(TProc iProc, const QString& iName);
    void Execute();

    TProc fProc;
    QString fName;
};
