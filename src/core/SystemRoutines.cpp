#include "core/SystemRoutines.h"

#include "core/Exception.h"
#include "core/FileRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSysInfo>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<int> gVersion[4] = { 0, 0, 0, 0 };

// Whether the file is a program this system can start (an ELF binary or a script with
// an interpreter line), as opposed to a document that merely has the executable bit.
bool IsProgramFile(const QString& iFile)
{
    const QFileInfo info(iFile);
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile file(iFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head
        == QByteArray("\x7f"
                      "ELF",
            4)
        || head.startsWith("#!");
}

} // namespace

bool GetExeVersion(
    const QString& iVersionText, int& oMajor, int& oMinor, int& oRelease, int& oBuild)
{
    oMajor = oMinor = oRelease = oBuild = 0;
    const QStringList parts = iVersionText.trimmed().split(u'.');
    if (iVersionText.trimmed().isEmpty() || parts.size() > 4)
        return false;
    int values[4] = { 0, 0, 0, 0 };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok || values[i] < 0 || values[i] > 0xFFFF)
            return false;
    }
    oMajor = values[0];
    oMinor = values[1];
    oRelease = values[2];
    oBuild = values[3];
    return true;
}

void SetProgramVersion(int iMajor, int iMinor, int iRelease, int iBuild)
{
    gVersion[0] = iMajor;
    gVersion[1] = iMinor;
    gVersion[2] = iRelease;
    gVersion[3] = iBuild;
}

void GetProgramVersion(int& oMajor, int& oMinor, int& oRelease, int& oBuild, QString& oBetaName)
{
    oMajor = gVersion[0];
    oMinor = gVersion[1];
    oRelease = gVersion[2];
    oBuild = gVersion[3];
    oBetaName.clear();
}

QString GetProgramVersionString(bool iRelease, bool iBuild)
{
    QString text = QStringLiteral("%1.%2").arg(gVersion[0].load()).arg(gVersion[1].load());
    if (iRelease) {
        text += QStringLiteral(".%1").arg(gVersion[2].load());
        if (iBuild)
            text += QStringLiteral(" Build %1").arg(gVersion[3].load());
    }
    return text;
}

namespace {

QString& ProgramBuildDate()
{
    static QString sDate;
    return sDate;
}

} // namespace

void SetProgramBuildDate(const QString& iDate)
{
    ProgramBuildDate() = iDate;
}

QString GetProgramBuildDate()
{
    return ProgramBuildDate();
}

bool IsInProgramFilesFolder()
{
    const QString folder = GetProgramFolder();
    return folder.startsWith(GetSpecialFolder(CSIDL_PROGRAM_FILES) + u'/')
        || folder.startsWith(u"/opt/");
}

bool ShellOpen(const QString& iFileOrURL, const QString& iParameters)
{
    return ShellExecuteOpen(iFileOrURL, iParameters, SW_SHOWNORMAL);
}

bool ShellOpenHidden(const QString& iFileOrURL, const QString& iParameters)
{
    return ShellExecuteOpen(iFileOrURL, iParameters, SW_HIDE);
}

bool ShellExecuteOpen(const QString& iFile, const QString& iParameters, int iShowCommand)
{
    // The desktop has no notion of a hidden start; iShowCommand is accepted and unused.
    (void)iShowCommand;
    if (iFile.isEmpty())
        return false;
    // Each argument goes to the program as it stands: nothing here passes through a
    // shell, so quotes, ";", "$(...)" and the like in a name or address stay text.
    if (IsProgramFile(iFile))
        return QProcess::startDetached(iFile, QProcess::splitCommand(iParameters));
    return QProcess::startDetached(QStringLiteral("xdg-open"), { iFile });
}

QString GetComputerNameStr()
{
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    QString name = QString::fromLocal8Bit(buffer);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

QString GetUserNameStr()
{
    passwd entry {};
    passwd* result = nullptr;
    char buffer[4096];
    const int rc = getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &result);
    if (rc != 0)
        throw Exception(QString::fromLocal8Bit(std::strerror(rc)));
    if (!result)
        throw Exception(QStringLiteral("No user name for user ID %1").arg(geteuid()));
    return QString::fromLocal8Bit(result->pw_name);
}

std::int64_t GetProcessIDValue()
{
    return getpid();
}

std::int64_t GetCurrentThreadIDValue()
{
    return static_cast<std::int64_t>(syscall(SYS_gettid));
}

int GetProcessPriorityIndex()
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (nice == -1 && errno != 0)
        return 3;
    for (int i = 0; i < 6; ++i)
        if (ProcessPriorityNiceValues[i] == nice)
            return i;
    return 3;
}

bool SetProcessPriorityIndex(int iIndex)
{
    if (iIndex < 0 || iIndex > 5)
        return false;
    // Each thread of a Linux process has a nice value of its own, and a new thread takes
    // its creator's: setting it on every thread that runs covers those started later too.
    // A thread may start while the list is walked, so it is walked until it holds no
    // thread that was not set yet.
    const int nice = ProcessPriorityNiceValues[iIndex];
    if (setpriority(PRIO_PROCESS, 0, nice) != 0)
        return false;
    QSet<qint64> done { GetCurrentThreadIDValue() };
    for (int round = 0; round < 100; ++round) {
        bool found = false;
        for (const QString& name :
            QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const qint64 tid = name.toLongLong();
            if (tid <= 0 || done.contains(tid))
                continue;
            found = true;
            done.insert(tid);
            // A thread that ended meanwhile is no failure.
            if (setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice) != 0 && errno != ESRCH)
                return false;
        }
        if (!found)
            break;
    }
    return true;
}

std::int64_t GetAvailablePhysicalMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : meminfo.readAll().split('\n'))
            if (line.startsWith("MemAvailable:")) {
                const QByteArray kb = line.mid(13).trimmed().split(' ').value(0);
                return kb.toLongLong() * 1024;
            }
    }
    return static_cast<std::int64_t>(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

void DebugLog(const QString& iText)
{
    (void)iText;
}

void DebugLogFmt(const char* iFormat, ...)
{
    va_list args;
    va_start(args, iFormat);
    const QString text = QString::vasprintf(iFormat, args);
    va_end(args);
    DebugLog(text);
}
