#pragma once

// One playout process per root folder. The playout window class name names the root
// folder whatever its letter case or trailing path delimiter; the first playout process
// of a root folder listens on a local socket named after it (readable and writable by the
// user only), and a later start (playout or designer) connects, asks it to restore its
// window and ends. The configuration run only looks whether one listens.
//
// The check and the start of listening are not one atomic step: two processes started at
// the same moment may both find none, and the second to listen then takes the socket.
// A socket left behind by a process that died answers no one and is replaced; one that a
// process listens on is never replaced, also while that process is too busy to answer.
//
// Main thread (the requests arrive through the Qt event loop).

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// "K&V STROVEL <number> <md5>": the MD5 (lower-case hex) of the UTF-8 bytes of the root
// folder in upper case (by the user's locale) with one trailing "/" or "\" removed.
QString PlayoutWindowClassName(const QString& iRootFolder);

class TPlayoutProcessLock : public QObject {
public:
    // iClassName: the playout window class name of the root folder.
    explicit TPlayoutProcessLock(const QString& iClassName);
    ~TPlayoutProcessLock() override;
    TPlayoutProcessLock(const TPlayoutProcessLock&) = delete;
    TPlayoutProcessLock& operator=(const TPlayoutProcessLock&) = delete;

    // True when a playout process of this class name listens (its window is not touched).
    bool OtherIsRunning() const;
    // Asks the running process to restore its window; true when it answered.
    bool RestoreOther() const;
    // Starts listening for later starts; false when another process listens (it is then
    // asked to restore its window, which it does once it serves its requests).
    // iOnRestore runs on the main thread at each request.
    bool Acquire(std::function<void()> iOnRestore);

    // The socket's name (for tests and messages).
    const QString& ServerName() const { return fServerName; }

private:
    enum class TAnswer { Answered, Busy, Nobody };
    TAnswer Ask(const QByteArray& iRequest) const;
    void Serve();

    QString fServerName;
    QLocalServer* fServer = nullptr;
    std::function<void()> fOnRestore;
};
