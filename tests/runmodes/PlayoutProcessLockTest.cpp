// One playout process per root folder: the window class name of a root folder whatever
// its letter case and trailing delimiter, a second lock of the same name that finds the
// first (which is asked to restore its window), another root folder's lock beside it, and
// a socket left behind by a process that died, which a new start takes over.

#include "runmodes/PlayoutProcessLock.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

TEST(PlayoutProcessLockTest, TheClassNameOfARootFolder)
{
    const QString name = PlayoutWindowClassName(QStringLiteral("/srv/Station/"));
    EXPECT_TRUE(name.startsWith(QStringLiteral("K&V STROVEL 1 "))) << name.toStdString();
    EXPECT_EQ(name.size(), QStringLiteral("K&V STROVEL 1 ").size() + 32);
    for (const char* same : { "/srv/Station", "/SRV/STATION/", "/srv/station\\" }) {
        SCOPED_TRACE(same);
        EXPECT_EQ(PlayoutWindowClassName(QString::fromLatin1(same)), name);
    }
    EXPECT_NE(PlayoutWindowClassName(QStringLiteral("/srv/Station2")), name);
    EXPECT_NE(PlayoutWindowClassName(QStringLiteral("/srv/Station//")), name)
        << "one delimiter only";
}

// A lock served by a thread of its own, as the first process serves its socket.
class TServedLock {
public:
    explicit TServedLock(const QString& iClassName)
        : fLock(new TPlayoutProcessLock(iClassName))
    {
        fAcquired = fLock->Acquire([this] { ++fRestores; });
        fLock->moveToThread(&fThread);
        fThread.start();
    }
    ~TServedLock()
    {
        QMetaObject::invokeMethod(
            fLock, [this] { delete fLock; }, Qt::BlockingQueuedConnection);
        fThread.quit();
        fThread.wait();
    }
    TServedLock(const TServedLock&) = delete;
    TServedLock& operator=(const TServedLock&) = delete;

    TPlayoutProcessLock* fLock;
    bool fAcquired = false;
    std::atomic<int> fRestores { 0 };
    QThread fThread;
};

int Argc = 1;
char Name[] = "runmodes_tests";
char* Argv[] = { Name, nullptr };

TEST(PlayoutProcessLockTest, ASecondStartFindsTheFirstAndAsksItToRestore)
{
    if (!QCoreApplication::instance())
        new QCoreApplication(Argc, Argv);
    const QString tag = QString::number(QCoreApplication::applicationPid());
    const QString station = PlayoutWindowClassName(QStringLiteral("/srv/lock-test-") + tag);
    TServedLock first(station);
    ASSERT_TRUE(first.fAcquired);

    TPlayoutProcessLock second(station);
    EXPECT_TRUE(second.OtherIsRunning());
    EXPECT_EQ(first.fRestores.load(), 0) << "looking does not touch the window";
    EXPECT_FALSE(second.Acquire([] {}));
    EXPECT_TRUE(testsupport::WaitFor([&] { return first.fRestores.load() == 1; }));

    // Another root folder runs beside it.
    TPlayoutProcessLock other(PlayoutWindowClassName(QStringLiteral("/srv/lock-other-") + tag));
    EXPECT_FALSE(other.OtherIsRunning());
    EXPECT_TRUE(other.Acquire([] {}));
}

// A first start whose event loop does not run yet (it is still starting) answers no one;
// it still holds the lock, and the request waits for it.
TEST(PlayoutProcessLockTest, AFirstStartTooBusyToAnswerKeepsItsLock)
{
    if (!QCoreApplication::instance())
        new QCoreApplication(Argc, Argv);
    const QString station = PlayoutWindowClassName(
        QStringLiteral("/srv/lock-busy-%1").arg(QCoreApplication::applicationPid()));
    std::atomic<int> restores { 0 };
    TPlayoutProcessLock first(station);
    ASSERT_TRUE(first.Acquire([&] { ++restores; }));

    TPlayoutProcessLock second(station);
    EXPECT_TRUE(second.OtherIsRunning());
    EXPECT_FALSE(second.Acquire([] {})) << "the second start took the lock of a busy first";
    EXPECT_TRUE(testsupport::WaitFor([&] {
        QCoreApplication::processEvents();
        return restores.load() == 1;
    })) << "the first serves the waiting request once its event loop runs";
}

TEST(PlayoutProcessLockTest, ASocketLeftBehindIsTakenOver)
{
    if (!QCoreApplication::instance())
        new QCoreApplication(Argc, Argv);
    const QString station = PlayoutWindowClassName(
        QStringLiteral("/srv/lock-stale-%1").arg(QCoreApplication::applicationPid()));
    TPlayoutProcessLock lock(station);
    // A socket file that no one listens on, as a process that died leaves it.
    const QByteArray path = QFile::encodeName(lock.ServerName());
    ASSERT_LT(std::size_t(path.size()), sizeof(sockaddr_un::sun_path));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(lock.ServerName()));

    EXPECT_FALSE(lock.OtherIsRunning());
    EXPECT_TRUE(lock.Acquire([] {}));
    // It listens there now (answering needs this thread's event loop).
    QLocalSocket socket;
    socket.connectToServer(lock.ServerName());
    EXPECT_TRUE(socket.waitForConnected(5000));
}

} // namespace
