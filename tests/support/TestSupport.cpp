/*
 * Gives tests scratch folders, whole-file reads and writes, polling, and temporary changes to
 * process-wide state. The guard classes make their change in the constructor and undo it in the
 * destructor, so an object's scope bounds the effect. Guards of one kind must end in reverse order
 * of creation, since each puts back the value it found. Failed gtest checks in the helpers count
 * against the running test.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>
#include <ctime>
#include <thread>

#include <dlfcn.h>
#include <sys/resource.h>

namespace testsupport {

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so even a zero timeout tries it once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TempDir::TempDir()
{
    fPath
        = QDir::tempPath() + "/quorvane-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(fPath);
}

TempDir::~TempDir()
{
    QDir(fPath).removeRecursively();
}

QString TempDir::File(const QString& iName) const
{
    return fPath + "/" + iName;
}

QString BesideExecutable(const QString& iRelativePath)
{
    // Resolving the link gives the real binary, whatever the working directory: from /b/tests/t,
    // "../data" becomes /b/data.
    const QFileInfo exe(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    return QDir::cleanPath(exe.absolutePath() + u'/' + iRelativePath);
}

void* LoadedExportAddress(const QString& iPath, const char* iName)
{
    // RTLD_NOLOAD yields a handle only for a library already in the process and never loads one.
    void* library = dlopen(iPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    void* function = dlsym(library, iName);
    // Only the reference taken here goes: the code under test still holds the library.
    dlclose(library);
    return function;
}

QByteArray ReadFileBytes(const QString& iPath)
{
    QFile f(iPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void WriteFileBytes(const QString& iPath, const QByteArray& iData)
{
    QDir().mkpath(QFileInfo(iPath).absolutePath());
    QFile f(iPath);
    // A failed ASSERT leaves only this function; the caller runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << iPath.toStdString();
    ASSERT_EQ(f.write(iData), iData.size());
}

bool CompileCatalogue(const QByteArray& iPo, const QString& iMoFile)
{
    // "/t/de.mo" gives "/t/de.po".
    const QString po = iMoFile.left(iMoFile.lastIndexOf(u'.')) + QStringLiteral(".po");
    WriteFileBytes(po, iPo);
    QProcess msgfmt;
    msgfmt.start(QStringLiteral("msgfmt"), { QStringLiteral("-o"), iMoFile, po });
    const bool done = msgfmt.waitForFinished(30000) && msgfmt.exitStatus() == QProcess::NormalExit
        && msgfmt.exitCode() == 0;
    EXPECT_TRUE(done) << msgfmt.readAllStandardError().toStdString();
    return done;
}

QCoreApplication& Application()
{
    // Static because QCoreApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "quorvane_tests";
    static char* argv[] = { name, nullptr };
    if (QCoreApplication* app = QCoreApplication::instance())
        return *app;
    return *new QCoreApplication(argc, argv);
}

FileSizeLimit::FileSizeLimit(long iBytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    fOldSoft = limit.rlim_cur;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    limit.rlim_cur = static_cast<rlim_t>(iBytes);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(fOldSoft);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

LocalTimeZone::LocalTimeZone(const char* iZone)
    : fOld(qgetenv("TZ"))
    , fWasSet(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", iZone);
    ::tzset();
}

LocalTimeZone::~LocalTimeZone()
{
    // An empty TZ means UTC to the C library, while an unset one means the system's zone, so the
    // two are restored differently.
    if (fWasSet)
        qputenv("TZ", fOld);
    else
        qunsetenv("TZ");
    ::tzset();
}

} // namespace testsupport
