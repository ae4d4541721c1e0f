#pragma once

// The crash reporter: on a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) it
// appends a report to the bug report file ("bugreport.txt" in the root folder unless
// configured otherwise) and lets the signal end the process as it would have.
//
// A report holds the signal, the additional fields (e.g. "ProgramVersion"), the threads
// of the process with their full names, a backtrace of the crashing thread and the
// extra sections that modules register ("audio", "filemanager"). The freeze watchdog
// (FreezeWatchdog.h) writes a freeze report of the same form through this class.
//
// Threads: configuration, thread names and sections may be set from any thread; one
// mutex guards them, and every change publishes an immutable, preformatted snapshot
// that the signal handler reads without taking a lock. The handler itself uses only
// write(2) and other async-signal-safe calls for the signal, fields, threads and
// backtrace; the section callbacks run last, under an alarm(2) guard, because they are
// ordinary code that may allocate. Thread names live in a fixed table of slots that the
// handler reads without locking (a sequence count tells torn entries).

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>

struct TCrashReportConfig {
    // Full path of the report file; empty gives "bugreport.txt" in the current folder.
    QString BugReportFile;
    // Whether reports are written at all.
    bool AutoSaveBugReport = true;
    // Whether reports that could not be sent are saved (there is no sending here, so it
    // only matters together with AutoSaveBugReport).
    bool AutoSaveBugReportIfNotSent = true;
    // How long the main loop may stay without answering; zero switches the check off.
    std::chrono::milliseconds FreezeTimeout { 60000 };
};

class TCrashReporter {
public:
    // The default report file in a root folder: root + "bugreport.txt".
    static QString DefaultBugReportFile(const QString& iRootFolder);

    // Installs the handlers for the fatal signals (once; later calls only reconfigure)
    // and names the calling thread "MainThread" unless it has a name already.
    static void Install(const TCrashReportConfig& iConfig);
    static void Configure(const TCrashReportConfig& iConfig);
    static TCrashReportConfig Config();
    // Gives the calling thread an alternate signal stack, so that its stack overflow
    // is reported too. Install does it for the calling thread.
    static void PrepareThread();

    // An additional report field, written as "name: value" near the top; an empty value
    // removes the field.
    static void SetAdditionalField(const QString& iName, const QString& iValue);

    // The full name of a thread (kernel thread ID); an empty name forgets it.
    static void SetThreadName(std::int64_t iThreadID, const QString& iName);
    static void NameCurrentThread(const QString& iName);
    static void ForgetThread(std::int64_t iThreadID);
    static QString ThreadName(std::int64_t iThreadID);
    static std::int64_t CurrentThreadID();

    using TSectionCallback = std::function<QString()>;
    // Registers (or replaces) an extra report section. Only sections both included and
    // enabled appear in reports.
    static void RegisterSection(const QString& iName, const QString& iTitle,
        TSectionCallback iCallback, bool iIncluded = true, bool iEnabled = true);
    static void UnregisterSection(const QString& iName);

    // Appends a freeze report: the main thread iThreadID has not answered for iElapsed;
    // iBacktrace holds its stack when it could be taken. Returns whether it was written.
    static bool WriteFreezeReport(
        std::int64_t iThreadID, std::chrono::milliseconds iElapsed, const QStringList& iBacktrace);

    // The absolute path of the report file.
    static QString BugReportFile();
    // How many copies of the configuration the crash handler may still read are kept;
    // bounded however often the configuration changes.
    static std::size_t RetainedSnapshotCount();
    // Appends a bug report now, on request: iReason as its cause, the threads, the calling
    // thread's stack and the sections. Written whether or not automatic saving is on (it
    // was asked for). oFileName receives the report file. Ordinary code, any thread; never
    // from a signal handler. Returns whether the report was written.
    static bool SaveBugReport(const QString& iReason, QString* oFileName = nullptr);
};
