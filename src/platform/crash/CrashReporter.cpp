/*
 * Writes crash, freeze and bug reports, appending them to one file. Settings and extra fields are
 * formatted ahead into a snapshot behind an atomic pointer, so the signal handler finds finished
 * text without taking a lock; thread names sit in a fixed table with a sequence count per slot for
 * the same reason. The handler and the ordinary path share the header and thread writers, which
 * use system calls and stack buffers. The registered sections run arbitrary callbacks and
 * therefore come last in a report.
 */
#include "platform/crash/CrashReporter.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

// ---- state set outside the handler ---------------------------------------------------

struct TSnapshot {
    // Not changed once it is published, because a handler may be reading it without a lock.
    bool Enabled = true;
    std::string ReportFile;
    std::string Fields; // preformatted "name: value\n" lines
};

// Appears in a report only when Included and Enabled both hold and the callback is not empty.
struct TSection {
    QString Name;
    QString Title;
    TCrashReporter::TSectionCallback Callback;
    bool Included = true;
    bool Enabled = true;
};

constexpr int ThreadSlotCount = 512;
constexpr int ThreadNameBytes = 120;

// Seq is odd while the slot is being written and even at rest; a reader that finds the same even
// value before and after its copy has a whole name. Tid 0 marks a free slot.
struct TThreadSlot {
    std::atomic<std::uint32_t> Seq { 0 };
    std::atomic<std::int64_t> Tid { 0 };
    char Name[ThreadNameBytes] = {};
};

// Guards the configuration, the fields, the sections, the old snapshots and gInstalled, and lets
// one writer at a time into the thread table. It is not recursive, so code that holds it must not
// call a public method that takes it.
std::mutex gLock;
TCrashReportConfig gConfig;
std::map<QString, QString> gFields;
std::vector<TSection> gSections;
std::atomic<const TSnapshot*> gSnapshot { nullptr };
TThreadSlot gThreads[ThreadSlotCount];
bool gInstalled = false;

constexpr int FatalSignals[] = { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };

// Set by the first thread that enters the crash handler, before it reads the snapshot.
std::atomic<bool> gCrashing { false };

// Snapshots published before the current one, oldest first, under gLock. A handler reads
// the snapshot that is current when it starts, so the last few are kept while a crash may
// be under way, and once none is, only a bounded number (options such as the freeze
// time-out may be set any number of times in a run).
constexpr std::size_t KeptSnapshots = 8;
std::deque<const TSnapshot*> gOldSnapshots;

// Under gLock. Publishes a new snapshot and frees the oldest beyond the bound.
void PublishSnapshot()
{
    auto* snapshot = new TSnapshot;
    snapshot->Enabled = gConfig.AutoSaveBugReport;
    QString file
        = gConfig.BugReportFile.isEmpty() ? QStringLiteral("bugreport.txt") : gConfig.BugReportFile;
    // Made absolute now, so that a later change of the working directory does not move the report,
    // and the handler has no path to work out.
    snapshot->ReportFile = QFileInfo(file).absoluteFilePath().toStdString();
    for (const auto& [name, value] : gFields)
        snapshot->Fields += (name + QStringLiteral(": ") + value + u'\n').toStdString();
    if (const TSnapshot* previous = gSnapshot.exchange(snapshot, std::memory_order_seq_cst))
        gOldSnapshots.push_back(previous);
    // A handler that started before this exchange reads the previous snapshot at the
    // oldest, which stays; one that starts later reads the new one.
    while (gOldSnapshots.size() > KeptSnapshots && !gCrashing.load(std::memory_order_seq_cst)) {
        delete gOldSnapshots.front();
        gOldSnapshots.pop_front();
    }
}

// ---- async-signal-safe output ---------------------------------------------------------

class TRawWriter {
public:
    // Collects output in a buffer inside the object and writes it when that is full, on Flush and
    // on destruction, without allocating. It does not own the descriptor, so it has to be flushed
    // or destroyed before the descriptor is closed.
    explicit TRawWriter(int iFd)
        : fFd(iFd)
    {
    }
    ~TRawWriter() { Flush(); }

    TRawWriter& Put(const char* iText) { return PutN(iText, std::strlen(iText)); }
    TRawWriter& PutN(const char* iText, std::size_t iLength)
    {
        for (std::size_t i = 0; i < iLength; ++i) {
            if (fLength == sizeof fBuffer)
                Flush();
            fBuffer[fLength++] = iText[i];
        }
        return *this;
    }
    TRawWriter& PutDec(std::int64_t iValue, int iWidth = 0)
    {
        char digits[24];
        int n = 0;
        // Negates without overflow: -5 becomes -4, then 4, then 5 as an unsigned value. The
        // smallest 64-bit number, which has no positive counterpart, comes out right the same way.
        std::uint64_t v = iValue < 0 ? static_cast<std::uint64_t>(-(iValue + 1)) + 1
                                     : static_cast<std::uint64_t>(iValue);
        // Digits come out lowest first and are written from the back. The loop runs at least once,
        // so 0 prints as one digit.
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && n < 24);
        if (iValue < 0)
            Put("-");
        // The width counts digits without the sign: 7 at width 2 gives 07, and a longer number is
        // not cut.
        for (int i = n; i < iWidth; ++i)
            Put("0");
        while (n)
            PutN(&digits[--n], 1);
        return *this;
    }
    // Always 16 digits, so addresses line up: 255 gives 0x00000000000000ff.
    TRawWriter& PutHex(std::uint64_t iValue)
    {
        char digits[16];
        for (int i = 15; i >= 0; --i) {
            digits[i] = "0123456789abcdef"[iValue & 15];
            iValue >>= 4;
        }
        Put("0x");
        return PutN(digits, 16);
    }
    void Flush()
    {
        // write may take only part of the buffer, so the loop goes on from where it stopped. When
        // it takes nothing or fails, the rest is dropped, and the writer can still be used.
        std::size_t done = 0;
        while (done < fLength) {
            const ssize_t n = ::write(fFd, fBuffer + done, fLength - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        fLength = 0;
    }

private:
    int fFd;
    char fBuffer[1024];
    std::size_t fLength = 0;
};

const char* SignalName(int iSignal)
{
    switch (iSignal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "signal";
    }
}

// The date is worked out by hand, because gmtime is not among the functions a signal handler may
// call; clock_gettime is.
void PutUtcTime(TRawWriter& oOut)
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::int64_t seconds = now.tv_sec;
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Civil date from days since 1970-01-01.
    days += 719468;
    // The shifted count starts at 1 March of year 0, and 146097 days make one era of 400 years.
    // With years that begin in March, the leap day is the last day of its year.
    const std::int64_t era = days / 146097;
    const std::int64_t doe = days - era * 146097;
    // For 1 January 1970 the 719468 days give era 4 and day 135080 within it, so year 369 of the
    // era, which is 1969, and day 306 counted from 1 March. Then mp is 10, month and day are both
    // 1, and the year goes up to 1970 below.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t year = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2)
        ++year;
    oOut.PutDec(year, 4).Put("-").PutDec(month, 2).Put("-").PutDec(day, 2).Put(" ");
    oOut.PutDec(rest / 3600, 2)
        .Put(":")
        .PutDec(rest / 60 % 60, 2)
        .Put(":")
        .PutDec(rest % 60, 2)
        .Put(" UTC");
}

// Copies the registered full name of iTid into oName; false when it has none.
bool ReadThreadSlotName(std::int64_t iTid, char* oName)
{
    for (TThreadSlot& slot : gThreads) {
        const std::uint32_t before = slot.Seq.load(std::memory_order_acquire);
        // A slot being written is skipped, not waited for: in a handler the writer may be the very
        // thread that was interrupted, and it would never finish.
        if (before & 1)
            continue;
        if (slot.Tid.load(std::memory_order_acquire) != iTid)
            continue;
        std::memcpy(oName, slot.Name, ThreadNameBytes);
        // The copy may have been taken during a write, so it is terminated here whatever it holds.
        oName[ThreadNameBytes - 1] = 0;
        // A changed count means that the copy may mix two names; it is not used and the search
        // goes on.
        if (slot.Seq.load(std::memory_order_acquire) == before)
            return true;
    }
    return false;
}

void PutThreadLine(TRawWriter& oOut, std::int64_t iTid)
{
    oOut.Put("  ").PutDec(iTid).Put("  ");
    char name[ThreadNameBytes];
    if (ReadThreadSlotName(iTid, name)) {
        oOut.Put("\"").Put(name).Put("\"");
    } else {
        // The system's (short) name from /proc.
        char path[64];
        // The path is put together by hand because the handler runs this too, and snprintf is not
        // on the list of functions allowed there. Thread 42 gives /proc/self/task/42/comm.
        std::size_t len = 0;
        const char* prefix = "/proc/self/task/";
        std::memcpy(path, prefix, std::strlen(prefix));
        len = std::strlen(prefix);
        char digits[24];
        int n = 0;
        std::int64_t v = iTid;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && n < 24);
        while (n)
            path[len++] = digits[--n];
        // Six bytes: the five characters and the terminating zero, which ends the path.
        std::memcpy(path + len, "/comm", 6);
        char comm[64] = {};
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const ssize_t got = ::read(fd, comm, sizeof comm - 1);
            ::close(fd);
            // The kernel ends the name with a line break, which would split the report's line.
            if (got > 0 && comm[got - 1] == '\n')
                comm[got - 1] = 0;
        }
        oOut.Put(comm[0] ? comm : "?");
    }
    oOut.Put("\n");
}

// The record layout that getdents64 fills in. Reclen is the length of the whole record, the step
// to the next one, and the name runs on past its one declared byte.
struct TDirent64 {
    std::uint64_t Ino;
    std::int64_t Off;
    unsigned short Reclen;
    unsigned char Type;
    char Name[1];
};

void PutThreads(TRawWriter& oOut)
{
    oOut.Put("threads:\n");
    // Read with the raw system call into a stack buffer, because opendir allocates and a crash may
    // have happened inside the allocator.
    const int dir = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        oOut.Put("  (not available)\n");
        return;
    }
    alignas(8) char buffer[4096];
    for (;;) {
        const long got = syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        // 0 is the end of the directory and a negative value an error; either way the threads
        // listed so far stay in the report.
        if (got <= 0)
            break;
        for (long pos = 0; pos < got;) {
            const auto* entry = reinterpret_cast<const TDirent64*>(buffer + pos);
            pos += entry->Reclen;
            std::int64_t tid = 0;
            const char* p = entry->Name;
            // Passes over the entries "." and "..". The position has already moved on, so continue
            // reaches the next record.
            if (*p < '0' || *p > '9')
                continue;
            while (*p >= '0' && *p <= '9')
                tid = tid * 10 + (*p++ - '0');
            PutThreadLine(oOut, tid);
        }
    }
    ::close(dir);
}

// Works without a snapshot too, in which case the extra fields are left out. An unregistered
// thread appears by its number alone.
void PutHeader(TRawWriter& oOut, const TSnapshot* iSnapshot, std::int64_t iTid)
{
    oOut.Put("date/time: ");
    PutUtcTime(oOut);
    oOut.Put("\n");
    if (iSnapshot)
        oOut.PutN(iSnapshot->Fields.data(), iSnapshot->Fields.size());
    oOut.Put("process: ").PutDec(getpid()).Put("\n");
    oOut.Put("thread: ").PutDec(iTid);
    char name[ThreadNameBytes];
    if (ReadThreadSlotName(iTid, name))
        oOut.Put(" \"").Put(name).Put("\"");
    oOut.Put("\n\n");
}

// Ordinary code: runs the section callbacks. In the signal handler it is called last,
// under an alarm, and gives up when another thread holds the lock.
void PutSections(TRawWriter& oOut, bool iFromSignal)
{
    std::unique_lock guard(gLock, std::defer_lock);
    if (iFromSignal) {
        if (!guard.try_lock())
            return;
    } else {
        guard.lock();
    }
    // The callbacks run with gLock held, so a callback must not call a method that takes it, such
    // as SetAdditionalField or ThreadName: on the same thread that would never return.
    for (const TSection& section : gSections) {
        if (!section.Included || !section.Enabled || !section.Callback)
            continue;
        oOut.Put("\n").Put(section.Title.toUtf8().constData()).Put(":\n");
        QByteArray text;
        try {
            text = section.Callback().toUtf8();
        } catch (...) {
            // A callback that throws costs only its own text; the sections after it are still
            // written.
            text = "(the section could not be built)";
        }
        oOut.PutN(text.constData(), static_cast<std::size_t>(text.size()));
        if (!text.endsWith('\n'))
            oOut.Put("\n");
        // Each section reaches the file before the next callback runs, so one that hangs or
        // crashes does not take the finished ones with it.
        oOut.Flush();
    }
}

std::int64_t RawThreadID()
{
    return static_cast<std::int64_t>(syscall(SYS_gettid));
}

// Goes from the sturdiest part to the most fragile: header and threads from system calls, then the
// backtrace, then the sections. What has been flushed stays in the file if a later part fails.
void CrashHandler(int iSignal, siginfo_t* iInfo, void*)
{
    if (gCrashing.exchange(true, std::memory_order_seq_cst)) {
        // Another thread is writing its report and will end the process.
        for (;;)
            pause();
    }
    const int savedErrno = errno;
    // Loaded after gCrashing was set: from then on PublishSnapshot frees nothing, so the snapshot
    // stays valid to the end of the handler.
    const TSnapshot* snapshot = gSnapshot.load(std::memory_order_seq_cst);
    if (snapshot && snapshot->Enabled) {
        const int fd
            = ::open(snapshot->ReportFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            {
                // The inner block ends the writer, and with it the last flush, before the
                // descriptor is closed.
                TRawWriter out(fd);
                out.Put("==================== crash report ====================\n");
                out.Put("exception: ").Put(SignalName(iSignal)).Put(" (").PutDec(iSignal).Put(")");
                if (iInfo) {
                    out.Put(", code ").PutDec(iInfo->si_code);
                    // For the other handled signals si_addr is the address of the fault; an abort
                    // has none.
                    if (iSignal != SIGABRT)
                        out.Put(", address ")
                            .PutHex(reinterpret_cast<std::uintptr_t>(iInfo->si_addr));
                }
                out.Put("\n");
                PutHeader(out, snapshot, RawThreadID());
                PutThreads(out);
                out.Put("\nbacktrace:\n");
                // backtrace_symbols_fd writes straight to the descriptor, so the buffered text has
                // to go out first or it would land after the backtrace.
                out.Flush();
                void* frames[64];
                const int count = backtrace(frames, 64);
                backtrace_symbols_fd(frames, count, fd);
                out.Flush();
                // The sections are ordinary code: an alarm ends the process if one hangs.
                alarm(5);
                PutSections(out, true);
                out.Put("\n");
            }
            ::close(fd);
            TRawWriter err(STDERR_FILENO);
            err.Put("Fatal ")
                .Put(SignalName(iSignal))
                .Put(": report written to ")
                .Put(snapshot->ReportFile.c_str())
                .Put("\n");
        }
    }
    // The signal raised below is blocked while its own handler runs, so it takes effect when the
    // handler returns.
    errno = savedErrno;
    // The handler was reset on entry: the signal now ends the process the usual way.
    raise(iSignal);
}

// Called with 0 it finds the first free slot; -1 means no match. The callers hold gLock, under
// which the slots are written, so relaxed loads are enough.
int SlotOf(std::int64_t iTid)
{
    for (int i = 0; i < ThreadSlotCount; ++i)
        if (gThreads[i].Tid.load(std::memory_order_relaxed) == iTid)
            return i;
    return -1;
}

// Under gLock.
void WriteSlot(int iSlot, std::int64_t iTid, const QByteArray& iName)
{
    TThreadSlot& slot = gThreads[iSlot];
    // Makes the count odd for the time of the write, and the last line makes it even again: 4, 5,
    // 6. A reader that began at 4 finds another value after its copy and discards it.
    slot.Seq.fetch_add(1, std::memory_order_acq_rel);
    const std::size_t n
        = std::min<std::size_t>(static_cast<std::size_t>(iName.size()), ThreadNameBytes - 1);
    std::memcpy(slot.Name, iName.constData(), n);
    slot.Name[n] = 0;
    slot.Tid.store(iTid, std::memory_order_release);
    slot.Seq.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace

// An empty folder gives the bare file name, which PublishSnapshot later resolves against the
// working directory.
QString TCrashReporter::DefaultBugReportFile(const QString& iRootFolder)
{
    QString root = iRootFolder;
    if (!root.isEmpty() && !root.endsWith(u'/') && !root.endsWith(u'\\'))
        root += u'/';
    return root + QStringLiteral("bugreport.txt");
}

void TCrashReporter::Install(const TCrashReportConfig& iConfig)
{
    // Comes before the guard below because Configure and the naming take gLock themselves. It also
    // means that a snapshot is published before a handler can run.
    Configure(iConfig);
    if (ThreadName(CurrentThreadID()).isEmpty())
        NameCurrentThread(QStringLiteral("MainThread"));
    std::lock_guard guard(gLock);
    // A later call still applies its configuration above, but the handlers are set only once.
    if (gInstalled)
        return;
    gInstalled = true;
    // The first backtrace loads the unwinder, which allocates: do it now, not in a handler.
    void* frames[4];
    backtrace(frames, 4);
    struct sigaction action { };
    action.sa_sigaction = CrashHandler;
    // SA_ONSTACK runs the handler on the stack from PrepareThread, without which a stack overflow
    // would leave it no room. SA_RESETHAND restores the default action on entry, so the same
    // signal, raised again at the end, ends the process instead of calling the handler once more.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : FatalSignals)
        sigaction(sig, &action, nullptr);
    PrepareThread();
}

void TCrashReporter::Configure(const TCrashReportConfig& iConfig)
{
    std::lock_guard guard(gLock);
    gConfig = iConfig;
    PublishSnapshot();
}

TCrashReportConfig TCrashReporter::Config()
{
    std::lock_guard guard(gLock);
    return gConfig;
}

// An alternate signal stack belongs to a single thread, so every thread whose stack overflow is to
// be reported has to call this itself. Further calls on the same thread do nothing.
void TCrashReporter::PrepareThread()
{
    // Aligned as a pointer: the linker we use placed a lone byte-aligned thread-local at
    // an odd address at the start of the read-only-after-relocation area, and a program
    // holding no other thread-local then failed to load.
    alignas(8) thread_local bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    stack_t stack {};
    stack.ss_size = 64 * 1024;
    stack.ss_sp = new char[stack.ss_size]; // lives as long as the thread may run
    sigaltstack(&stack, nullptr);
}

void TCrashReporter::SetAdditionalField(const QString& iName, const QString& iValue)
{
    std::lock_guard guard(gLock);
    // An empty value removes the field. Either way the whole snapshot is rebuilt, since a
    // published one is not altered.
    if (iValue.isEmpty())
        gFields.erase(iName);
    else
        gFields[iName] = iValue;
    PublishSnapshot();
}

void TCrashReporter::SetThreadName(std::int64_t iThreadID, const QString& iName)
{
    if (iName.isEmpty()) {
        ForgetThread(iThreadID);
        return;
    }
    QByteArray name = iName.toUtf8();
    // Never cut a UTF-8 sequence.
    if (name.size() >= ThreadNameBytes) {
        // Moves the cut back while it falls on a continuation byte. If a three-byte character
        // starts at byte 118, the cut at 119 lies inside it and goes back to 118, which drops the
        // character whole.
        qsizetype n = ThreadNameBytes - 1;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
            --n;
        name.truncate(n);
    }
    std::lock_guard guard(gLock);
    // A thread that already has a slot is renamed in place, so it never holds two. With all slots
    // taken the name is dropped, and reports show the system's name for the thread.
    int slot = SlotOf(iThreadID);
    if (slot < 0)
        slot = SlotOf(0);
    if (slot >= 0)
        WriteSlot(slot, iThreadID, name);
}

void TCrashReporter::NameCurrentThread(const QString& iName)
{
    SetThreadName(CurrentThreadID(), iName);
}

// Has to happen when a named thread ends: the system reuses thread numbers, and a new thread would
// otherwise appear under the old name.
void TCrashReporter::ForgetThread(std::int64_t iThreadID)
{
    std::lock_guard guard(gLock);
    const int slot = SlotOf(iThreadID);
    if (slot >= 0)
        WriteSlot(slot, 0, {});
}

QString TCrashReporter::ThreadName(std::int64_t iThreadID)
{
    std::lock_guard guard(gLock);
    const int slot = SlotOf(iThreadID);
    return slot < 0 ? QString() : QString::fromUtf8(gThreads[slot].Name);
}

std::int64_t TCrashReporter::CurrentThreadID()
{
    return RawThreadID();
}

void TCrashReporter::RegisterSection(const QString& iName, const QString& iTitle,
    TSectionCallback iCallback, bool iIncluded, bool iEnabled)
{
    std::lock_guard guard(gLock);
    // A section registered again under its name is replaced in place and keeps its position in the
    // report; a new one goes to the end.
    for (TSection& section : gSections)
        if (section.Name == iName) {
            section = { iName, iTitle, std::move(iCallback), iIncluded, iEnabled };
            return;
        }
    gSections.push_back({ iName, iTitle, std::move(iCallback), iIncluded, iEnabled });
}

// Sections run under gLock, so this waits for a report that is running them, and once it returns
// the callback is not called any more. What the callback refers to can then go.
void TCrashReporter::UnregisterSection(const QString& iName)
{
    std::lock_guard guard(gLock);
    std::erase_if(gSections, [&](const TSection& s) { return s.Name == iName; });
}

namespace {

// Reports written by ordinary threads (on request, freezes) go one at a time, so that
// two of them never interleave in the file.
std::mutex gReportLock;

// Appends one report written by ordinary code; iBody writes the backtrace. Returns whether
// the report was written.
template <typename TBody>
bool AppendReport(const TSnapshot* iSnapshot, const char* iKind, const QString& iReason,
    std::int64_t iThreadID, TBody iBody)
{
    // Held while PutSections takes gLock, so the order is gReportLock first, then gLock; code that
    // took them the other way round could deadlock.
    std::lock_guard guard(gReportLock);
    // open creates the file but not the folders above it.
    QDir().mkpath(QFileInfo(QString::fromStdString(iSnapshot->ReportFile)).absolutePath());
    const int fd
        = ::open(iSnapshot->ReportFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    {
        TRawWriter out(fd);
        out.Put("==================== ").Put(iKind).Put(" ====================\n");
        out.Put("exception: ").Put(iReason.toUtf8().constData()).Put("\n");
        PutHeader(out, iSnapshot, iThreadID);
        PutThreads(out);
        out.Put("\nbacktrace:\n");
        // The body also gets the descriptor, for functions that write to it directly; it has to
        // flush the writer before it uses it.
        iBody(out, fd);
        PutSections(out, false);
        out.Put("\n");
    }
    return ::close(fd) == 0;
}

} // namespace

// Writes nothing and returns false when no snapshot exists yet or automatic reports are switched
// off. The stack comes in as text, because a backtrace taken here would show the calling thread
// and not the one that hangs.
bool TCrashReporter::WriteFreezeReport(
    std::int64_t iThreadID, std::chrono::milliseconds iElapsed, const QStringList& iBacktrace)
{
    const TSnapshot* snapshot = gSnapshot.load(std::memory_order_acquire);
    if (!snapshot || !snapshot->Enabled)
        return false;
    const QString reason
        = QStringLiteral("the main thread has not answered for %1 ms").arg(iElapsed.count());
    return AppendReport(snapshot, "freeze report", reason, iThreadID, [&](TRawWriter& oOut, int) {
        if (iBacktrace.isEmpty())
            oOut.Put("(the main thread's stack could not be taken)\n");
        for (const QString& line : iBacktrace)
            oOut.Put(line.toUtf8().constData()).Put("\n");
    });
}

// Until a crash begins this stays at 9 or below: the 8 kept ones and the current one.
std::size_t TCrashReporter::RetainedSnapshotCount()
{
    std::lock_guard guard(gLock);
    return gOldSnapshots.size() + (gSnapshot.load() ? 1 : 0);
}

QString TCrashReporter::BugReportFile()
{
    // Under the lock: an old snapshot may be freed by the next publication.
    std::lock_guard guard(gLock);
    const TSnapshot* snapshot = gSnapshot.load(std::memory_order_acquire);
    // Before any configuration a snapshot is made from the default settings, so SaveBugReport,
    // which calls this first, has one to work with.
    if (!snapshot) {
        PublishSnapshot();
        snapshot = gSnapshot.load(std::memory_order_acquire);
    }
    return QString::fromStdString(snapshot->ReportFile);
}

// Unlike a freeze report, a report asked for here does not depend on the Enabled setting. The file
// name is handed out before the writing, so the caller has it even when that fails.
bool TCrashReporter::SaveBugReport(const QString& iReason, QString* oFileName)
{
    const QString file = BugReportFile();
    if (oFileName)
        *oFileName = file;
    const TSnapshot* snapshot = gSnapshot.load(std::memory_order_acquire);
    return AppendReport(
        snapshot, "bug report", iReason, CurrentThreadID(), [](TRawWriter& oOut, int iFd) {
            oOut.Flush();
            void* frames[64];
            const int count = backtrace(frames, 64);
            backtrace_symbols_fd(frames, count, iFd);
        });
}
