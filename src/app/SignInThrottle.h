#pragma once

// TSignInThrottle: slows down guessing of passwords. Failed sign-ins are counted per user
// name and client address; after kFreeFailures failures in a row the pair is refused for
// a while, one second after the next failure and twice as long after each further one,
// at most kMaxLockSeconds. A successful sign-in clears the pair. Pairs left alone for
// kForgetSeconds are forgotten.
//
// The store's sign-ins use one throttle of the process (Shared); tests make their own
// with a clock of their own.
//
// Threads: any thread; one mutex guards the table.

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class TSignInThrottle {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr qint64 kMaxLockSeconds = 900;
    static constexpr qint64 kForgetSeconds = 3600;

    // Milliseconds of a monotonic clock.
    using TClock = std::function<qint64()>;

    // Without a clock the system's monotonic clock.
    explicit TSignInThrottle(TClock iClock = {});

    static const std::shared_ptr<TSignInThrottle>& Shared();

    // The check's answer, counted for the pair; false without running the check while the
    // pair is refused.
    bool Attempt(
        const QString& iUser, const QString& iAddress, const std::function<bool()>& iCheck);

    // False while the pair is refused; the password must then not be checked at all.
    bool MayTry(const QString& iUser, const QString& iAddress);
    void Failed(const QString& iUser, const QString& iAddress);
    void Succeeded(const QString& iUser, const QString& iAddress);

private:
    struct TEntry {
        int Failures = 0;
        qint64 LockedUntil = 0;
        qint64 LastSeen = 0;
    };
    static QString KeyOf(const QString& iUser, const QString& iAddress);
    void ForgetOld(qint64 iNow);

    TClock fClock;
    std::mutex fMutex;
    QHash<QString, TEntry> fEntries;
    qint64 fLastCleanup = 0;
};
