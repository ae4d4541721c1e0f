/*
 * Keeps a table of failed sign-ins and decides from it whether a password check may run. Attempt
 * ties the steps together: MayTry compares the clock with the pair's lock time, the check runs,
 * and Failed or Succeeded updates the table.
 */
#include "app/SignInThrottle.h"

#include <QElapsedTimer>

TSignInThrottle::TSignInThrottle(TClock iClock)
    : fClock(std::move(iClock))
{
    if (!fClock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        // Starts above 0, so that no pair begins refused.
        fClock = [timer] { return timer->elapsed() + kMaxLockSeconds * 1000; };
    }
}

const std::shared_ptr<TSignInThrottle>& TSignInThrottle::Shared()
{
    static const std::shared_ptr<TSignInThrottle> sShared = std::make_shared<TSignInThrottle>();
    return sShared;
}

QString TSignInThrottle::KeyOf(const QString& iUser, const QString& iAddress)
{
    // The null character keeps the parts apart: "ab" with "c" and "a" with "bc" give different
    // keys.
    return iUser + QChar(0) + iAddress;
}

bool TSignInThrottle::Attempt(
    const QString& iUser, const QString& iAddress, const std::function<bool()>& iCheck)
{
    if (!MayTry(iUser, iAddress))
        return false;
    // The check runs without the mutex, so a slow one does not hold up other sign-ins.
    if (!iCheck()) {
        Failed(iUser, iAddress);
        return false;
    }
    Succeeded(iUser, iAddress);
    return true;
}

bool TSignInThrottle::MayTry(const QString& iUser, const QString& iAddress)
{
    std::lock_guard guard(fMutex);
    const auto it = fEntries.constFind(KeyOf(iUser, iAddress));
    return it == fEntries.constEnd() || fClock() >= it->LockedUntil;
}

void TSignInThrottle::Failed(const QString& iUser, const QString& iAddress)
{
    std::lock_guard guard(fMutex);
    const qint64 now = fClock();
    // The sweep comes before the entry is looked up, because removing from the hash could
    // invalidate the reference e.
    ForgetOld(now);
    TEntry& e = fEntries[KeyOf(iUser, iAddress)];
    e.LastSeen = now;
    ++e.Failures;
    if (e.Failures > kFreeFailures) {
        // The sixth failure locks for 1 second, the seventh for 2, the fifteenth for 512; from the
        // sixteenth on, 1024 is cut to 900. The bound of 10 keeps the shift from overflowing.
        const int doublings = qMin(e.Failures - kFreeFailures - 1, 10);
        e.LockedUntil = now + qMin(qint64(1) << doublings, kMaxLockSeconds) * 1000;
    }
}

void TSignInThrottle::Succeeded(const QString& iUser, const QString& iAddress)
{
    std::lock_guard guard(fMutex);
    fEntries.remove(KeyOf(iUser, iAddress));
}

void TSignInThrottle::ForgetOld(qint64 iNow)
{
    // The whole table is walked at most once a minute, however fast failures arrive.
    if (iNow - fLastCleanup < 60 * 1000)
        return;
    fLastCleanup = iNow;
    fEntries.removeIf([iNow](const QHash<QString, TEntry>::iterator& it) {
        return iNow - it->LastSeen > kForgetSeconds * 1000 && iNow >= it->LockedUntil;
    });
}
