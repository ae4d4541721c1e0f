// Installs the crash reporter, names a few threads, registers the report sections and
// crashes: CrashHelper <report file> segv|abort|fpe|overflow [nosave]

#include "platform/crash/CrashReporter.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

// Set by the worker once its name is registered and polled by main, so the crash cannot begin
// before the second thread is named.
std::atomic<bool> gWorkerNamed { false };

// Recurses until the stack runs out (the limit is never reached).
std::atomic<long> gDepthLimit { 1L << 40 };

__attribute__((noinline)) int Recurse(long iDepth)
{
    // Being volatile, the array and its accesses are kept, so every call takes real stack space
    // and the recursion does run out.
    volatile char frame[256];
    frame[0] = static_cast<char>(iDepth);
    if (iDepth >= gDepthLimit.load())
        return frame[0];
    // Adding to the result after the call returns keeps this from being a tail call, which could
    // be turned into a loop that uses no stack.
    return Recurse(iDepth + 1) + frame[0];
}

__attribute__((noinline)) void CrashHere(const char* iKind)
{
    if (std::strcmp(iKind, "overflow") == 0)
        Recurse(0);
    if (std::strcmp(iKind, "abort") == 0)
        std::abort();
    if (std::strcmp(iKind, "fpe") == 0)
        std::raise(SIGFPE);
    // Reached for "segv" and for any kind not matched above. The volatile qualifiers keep the
    // compiler from seeing the null pointer ahead and dropping the write.
    volatile int* volatile target = nullptr;
    *target = 42;
}

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    TCrashReportConfig config;
    config.BugReportFile = QString::fromLocal8Bit(argv[1]);
    // Saving stays on unless the third argument is exactly "nosave"; argc is tested first, so
    // argv[3] is read only when it was given.
    config.AutoSaveBugReport = !(argc > 3 && std::strcmp(argv[3], "nosave") == 0);
    TCrashReporter::Install(config);
    TCrashReporter::SetAdditionalField(
        QStringLiteral("ProgramVersion"), QStringLiteral("v5.2.1 Build 980"));
    TCrashReporter::RegisterSection(QStringLiteral("audio"), QStringLiteral("audio"),
        [] { return QStringLiteral("Playback Assignment:\r\n\r\ndefault=pulse:0\r\n"); });
    TCrashReporter::RegisterSection(QStringLiteral("filemanager"), QStringLiteral("filemanager"),
        [] { return QStringLiteral("open files: 3"); });
    TCrashReporter::RegisterSection(
        QStringLiteral("hidden"), QStringLiteral("hidden"),
        [] { return QStringLiteral("must not appear"); }, true, false);

    std::thread worker([] {
        TCrashReporter::NameCurrentThread(QStringLiteral("MessageThread TPlaybackControl"));
        gWorkerNamed = true;
        for (;;)
            pause();
    });
    // The worker loops forever and could never be joined; detaching it lets main return without
    // std::terminate being called.
    worker.detach();
    while (!gWorkerNamed)
        std::this_thread::yield();
    CrashHere(argv[2]);
    return 0;
}
