#pragma once

// TChildProcess: a program started from an argument vector (never through a shell), its
// standard input a pipe this side writes, its standard output and error each a pipe this
// side reads or the null device.
//
// Feeding a fast consumer: a writer that waits on a full pipe is woken by every read of
// the consumer, and on a virtual machine each of those cross-processor wakeups costs the
// consumer more than the copy itself (an encoder reading 4 KiB at a time spends a tenth
// more time than when it reads a file). So the input pipe is made large (1 MiB where the
// system allows it) and a writer that finds it full waits by the clock, not on the pipe,
// for a pause that follows the consumer's pace (1 to 16 ms): the consumer then reads
// without waking anyone. Where the pipe stays small, the writer waits on the pipe.
//
// The child is reaped once; after that its process number is never signalled or waited
// for again (the system may have given it to another process). Writing to a child that
// has closed its input fails with EPIPE instead of raising SIGPIPE: the process ignores
// that signal from the first start on, where nobody has set a handler for it.
//
// Threads: one thread uses an object at a time.

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <sys/types.h>

class TChildProcess {
public:
    enum class TStream { Discard, Pipe };
    using TDrain = std::function<void()>;

    TChildProcess() = default;
    // A child still running is killed and reaped.
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Starts iArguments (the program, looked up in PATH, and its arguments). Returns 0, or
    // the errno of the failure (ENOENT: no such program).
    int Start(const QStringList& iArguments, TStream iOutput, TStream iError);

    // Whether the child still runs; reaps it when it has ended.
    bool IsRunning();
    // After the child ended: whether a signal ended it, and its exit code otherwise.
    bool Crashed() const { return fCrashed; }
    int ExitCode() const { return fExitCode; }

    // Writes all of iData to the child's input. iDrain is called whenever the pipe is
    // full (the caller reads the child's output there, so that a child blocked on its
    // output goes on reading). Returns false when the child ended or closed its input, or
    // took nothing for iTimeoutMs.
    bool Write(const char* iData, std::size_t iLength, int iTimeoutMs, const TDrain& iDrain);
    // Ends the child's input: it sees the end of its data. Waits first until the child
    // has read all that was written (the pipe holds up to a mebibyte), calling iDrain;
    // returns false when the child ended before that, or read nothing for iTimeoutMs.
    bool CloseInput(int iTimeoutMs, const TDrain& iDrain);
    // What the child wrote to its output or error so far, without waiting.
    QByteArray ReadOutput();
    QByteArray ReadError();
    // Waits for the child to end, calling iDrain while it runs and once after. Returns
    // false when it still runs after iTimeoutMs.
    bool WaitForExit(int iTimeoutMs, const TDrain& iDrain);
    // Ends the child by force and reaps it.
    void Kill();

private:
    // Waits up to iMs for output, the child's end or, on a small pipe, room in the input.
    void Pause(int iMs, bool iForInput);
    void Reaped(int iStatus);
    // Reads what is there; closes the pipe at its end, so that it is not waited on again.
    static QByteArray ReadFrom(int& ioFd);
    static void CloseFd(int& ioFd);

    pid_t fPid = -1;
    int fPidFd = -1;
    int fInput = -1;
    int fOutput = -1;
    int fError = -1;
    bool fStarted = false;
    bool fLargePipe = false;
    int fPauseMs = 1; // how long a writer waits on the full large pipe
    bool fCrashed = false;
    int fExitCode = 0;
};
