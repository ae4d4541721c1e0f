/*
 * Runs a PulseAudio server for the test process and loads null sinks into it by calling pactl. The
 * first Load reaches TPrivateServer::Get, whose constructor, if PULSE_SERVER was set, forks the
 * server, points PULSE_SERVER at its socket and waits for it to answer; later sinks reuse it. A
 * sink keeps the module index pactl printed, and a non-empty index is what counts as loaded. A
 * failed load leaves its reason as text in fFailure.
 */
#include "support/PulseNullSink.h"

#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

    // Runs pactl; false with its words in oFailure.
    bool RunPactl(const QStringList& iArgs, QString* oOutput, QString& oFailure)
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), iArgs);
        // This also covers a pactl that could not be started. A hung one is killed and waited for,
        // so that the QProcess is not destroyed while its program runs.
        if (!pactl.waitForFinished(30000)) {
            oFailure = QStringLiteral("pactl %1: %2").arg(iArgs.join(u' '), pactl.errorString());
            pactl.kill();
            pactl.waitForFinished(5000);
            return false;
        }
        if (pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0) {
            oFailure = QStringLiteral("pactl %1 ended with %2: %3")
                           .arg(iArgs.join(u' '))
                           .arg(pactl.exitCode())
                           .arg(QString::fromLocal8Bit(pactl.readAllStandardError()).trimmed());
            return false;
        }
        if (oOutput)
            *oOutput = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
        return true;
    }

    // The PulseAudio server of this process, started by the first sink and stopped when
    // the process ends (or, should it be killed, by the server's parent-death signal).
    class TPrivateServer {
    public:
        // The local static makes the first call start the server and block until it is up or has
        // failed; the outcome is kept, so a failed start is not tried again.
        static TPrivateServer& Get()
        {
            static TPrivateServer server;
            return server;
        }
        // Also true when PULSE_SERVER was empty and no server was started; pactl then reports for
        // itself.
        bool Running() const { return fFailure.isEmpty(); }
        const QString& Failure() const { return fFailure; }

        ~TPrivateServer()
        {
            // Only a child that was forked and not yet reaped has a positive ID. The check
            // matters: kill with -1 would signal every process this one may signal.
            if (fPid > 0) {
                kill(fPid, SIGTERM);
                int status = 0;
                // The server ends within a moment; a bound, should it hang.
                if (!WaitFor([&] { return waitpid(fPid, &status, WNOHANG) == fPid; })) {
                    kill(fPid, SIGKILL);
                    waitpid(fPid, &status, 0);
                }
            }
            if (!fDir.empty()) {
                std::error_code ignored;
                std::filesystem::remove_all(fDir, ignored);
            }
        }
        TPrivateServer(const TPrivateServer&) = delete;
        TPrivateServer& operator=(const TPrivateServer&) = delete;

    private:
        TPrivateServer()
        {
            // Without the fixtures' server the tests skip (or fail on CI) on their own.
            if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
                return;
            const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
            if (program.isEmpty()) {
                fFailure = QStringLiteral("pulseaudio is not installed");
                return;
            }
            // Short, for the socket's path (at most 107 bytes).
            const QString dir
                = QDir::tempPath() + QStringLiteral("/quorvane-pulse-%1").arg(getpid());
            // A killed process may have left a folder under the same process ID.
            QDir(dir).removeRecursively();
            if (!QDir().mkpath(dir)) {
                fFailure = QStringLiteral("cannot make %1").arg(dir);
                return;
            }
            // Set only once the folder exists, as the destructor deletes whatever this names.
            fDir = dir.toStdString();
            const QString socket = dir + QStringLiteral("/native");
            const QString log = dir + QStringLiteral("/pulseaudio.log");
            const QString sink
                = qEnvironmentVariable("QUORVANE_PULSE_SINK", QStringLiteral("quorvane_null"));
            // No default script is read, so only the two modules named here are loaded. Staying in
            // the foreground keeps the forked process ID that of the server, and the idle time of
            // -1 keeps it running while no client is connected.
            const QStringList args { QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                QStringLiteral("--disable-shm=yes"), QStringLiteral("--system=no"),
                QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1")
                    .arg(socket),
                QStringLiteral("--load=module-null-sink sink_name=") + sink,
                QStringLiteral("--log-target=file:") + log };

            // Everything the child needs, made before the fork: it only calls what is safe
            // between fork and exec.
            std::vector<std::string> argStrings { program.toStdString() };
            for (const QString& arg : args)
                argStrings.push_back(arg.toStdString());
            // HOME and XDG_RUNTIME_DIR lead into the private folder, away from the user's own
            // configuration and sockets. The inherited values are left out below, as are all
            // PULSE_ variables, which would carry the settings of the fixtures' server over.
            std::vector<std::string> envStrings { "HOME=" + fDir, "XDG_RUNTIME_DIR=" + fDir };
            for (char** e = environ; *e; ++e) {
                const std::string entry(*e);
                if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0
                    && entry.rfind("PULSE_", 0) != 0)
                    envStrings.push_back(entry);
            }
            // These arrays point into the strings above, so neither string vector may change from
            // here until execve.
            std::vector<char*> argv, envp;
            for (std::string& s : argStrings)
                argv.push_back(s.data());
            argv.push_back(nullptr);
            for (std::string& s : envStrings)
                envp.push_back(s.data());
            envp.push_back(nullptr);

            // Taken before the fork, so that the child can compare it with its parent's ID.
            const pid_t parent = getpid();
            fPid = fork();
            if (fPid < 0) {
                fFailure = QStringLiteral("cannot start pulseaudio: fork failed");
                return;
            }
            if (fPid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                // Had the parent died before prctl took effect, no signal would come; a changed
                // parent ID shows that.
                if (getppid() != parent)
                    _exit(127);
                const int null = open("/dev/null", O_RDWR);
                if (null >= 0) {
                    dup2(null, 0);
                    dup2(null, 1);
                    dup2(null, 2);
                }
                execve(argv[0], argv.data(), envp.data());
                // Reached only if execve failed. _exit leaves out the exit handlers and static
                // destructors copied from the test process.
                _exit(127);
            }

            // Up when pactl reaches it; the bound is for a machine under load.
            const QString server = QStringLiteral("unix:") + socket;
            // Must precede the wait: the pactl runs inside it inherit this variable and would
            // otherwise ask the fixtures' server.
            qputenv("PULSE_SERVER", server.toUtf8());
            QString failure;
            int status = 0;
            bool ended = false;
            const bool up = WaitFor(
                [&] {
                    // waitpid reports the end just once, so it is remembered; a further call would
                    // return an error and the end would be lost.
                    ended = ended || waitpid(fPid, &status, WNOHANG) == fPid;
                    return ended
                        || (QFileInfo::exists(socket)
                            && RunPactl({ QStringLiteral("info") }, nullptr, failure));
                },
                std::chrono::seconds(30));
            if (up && !ended) {
                // The server's main thread (which carries every client's audio) real-time
                // where this process may, below the server's sink threads and our audio
                // threads: the load of the test run itself then does not starve the
                // server that the test measures through. (The server sets its own
                // priority as it starts, so only now.)
                sched_param priority {};
                priority.sched_priority = 4;
                // The result is not checked: where real-time scheduling is not permitted, the
                // server keeps its normal priority.
                sched_setscheduler(fPid, SCHED_RR, &priority);
            }
            if (ended || !up) {
                fFailure = QStringLiteral("the test's own pulseaudio did not come up (%1): %2")
                               .arg(ended ? QStringLiteral("it ended") : failure,
                                   QString::fromUtf8(ReadFileBytes(log)).right(2000));
                // The child is already reaped, and its ID may be given to another process, so the
                // destructor must not signal it.
                if (ended)
                    fPid = -1;
            }
        }

        pid_t fPid = -1;
        std::string fDir;
        QString fFailure;
    };

} // namespace

// The process ID keeps sinks of parallel test processes apart: prefix "out" in process 4321 gives
// "out_4321". Loading may fail without an exception, so callers check Loaded.
TPulseNullSink::TPulseNullSink(
    const QString& iPrefix, int iRate, int iChannels, const QString& iDescription)
    : fName(QStringLiteral("%1_%2").arg(iPrefix).arg(static_cast<long>(getpid())))
{
    fArgs = QStringList { QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
        QStringLiteral("sink_name=") + fName };
    // No shell is involved, so the double quotes reach PulseAudio, whose module argument parser
    // needs them around a value with spaces.
    if (!iDescription.isEmpty())
        fArgs << QStringLiteral("sink_properties=\"device.description='%1'\"").arg(iDescription);
    if (iRate > 0)
        fArgs << QStringLiteral("rate=%1").arg(iRate);
    if (iChannels > 0 || iRate > 0)
        fArgs << QStringLiteral("channels=%1").arg(iChannels > 0 ? iChannels : 2);
    Load();
}

TPulseNullSink::~TPulseNullSink()
{
    Unload();
}

bool TPulseNullSink::Load()
{
    // Loading twice would lose the first module's index, and with it the means to unload it.
    if (!fModule.isEmpty())
        return true;
    const TPrivateServer& server = TPrivateServer::Get();
    if (!server.Running()) {
        fFailure = server.Failure();
        return false;
    }
    fFailure.clear();
    // On failure the output is left untouched, so fModule stays empty and the test below covers
    // both outcomes.
    RunPactl(fArgs, &fModule, fFailure);
    return !fModule.isEmpty();
}

// Returns false if nothing is loaded. The index is forgotten even when pactl fails, so the
// destructor does not try again and Load can follow.
bool TPulseNullSink::Unload()
{
    if (fModule.isEmpty())
        return false;
    QString failure;
    const bool ok = RunPactl({ QStringLiteral("unload-module"), fModule }, nullptr, failure);
    fModule.clear();
    return ok;
}

} // namespace testsupport
