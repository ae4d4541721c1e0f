#pragma once

// What every thread of the program does around its procedure: it takes its name (for
// debuggers and crash reports), runs the procedure, sends an exception that ends it to the
// debug output instead of ending the program, and forgets its name when done.
//
// StartThread is the one way the program starts a thread of its own (besides the thread
// classes TSimpleThread and TAsyncThread, which run their bodies the same way): a test
// refuses a bare std::thread elsewhere in src. The layers below core start theirs through
// platform/thread/GuardedThread.h.

#include <QString>

#include <functional>
#include <thread>

// Runs iProc on the calling thread under iName (no name for an empty one).
void RunThreadBody(const QString& iName, const std::function<void()>& iProc);

// A new thread that runs iProc through RunThreadBody under iName. The caller joins or
// detaches it, as with any std::thread.
std::thread StartThread(const QString& iName, std::function<void()> iProc);
