/*
 * Keeps a list of recent failure times for each pair of address and lower-cased user name, and
 * drops the expired ones whenever a list is looked at.
 */
#include "net/LoginThrottle.h"

TLoginThrottle::TLoginThrottle(TClock iClock)
    : fClock(iClock ? std::move(iClock) : TClock([] { return std::chrono::steady_clock::now(); }))
{
}

void TLoginThrottle::Prune(std::deque<std::chrono::steady_clock::time_point>& iTimes,
    std::chrono::steady_clock::time_point iNow)
{
    // A failure exactly 60 seconds old is already outside the window.
    while (!iTimes.empty() && iNow - iTimes.front() >= kWindow)
        iTimes.pop_front();
}

QString TLoginThrottle::KeyOf(const QString& iAddress, const QString& iUserName)
{
    return iAddress + u'\n' + iUserName.toLower();
}

bool TLoginThrottle::IsAllowed(const QString& iAddress, const QString& iUserName)
{
    const auto now = fClock();
    std::lock_guard<std::mutex> lock(fLock);
    auto found = fFailures.find(KeyOf(iAddress, iUserName));
    if (found == fFailures.end())
        return true;
    Prune(*found, now);
    // Removing the emptied entry keeps the table down to pairs with recent failures.
    if (found->empty()) {
        fFailures.erase(found);
        return true;
    }
    return static_cast<int>(found->size()) < kMaxFailures;
}

void TLoginThrottle::RecordFailure(const QString& iAddress, const QString& iUserName)
{
    const auto now = fClock();
    std::lock_guard<std::mutex> lock(fLock);
    // Addresses whose failures are all old are dropped now and then, so that the table does
    // not grow with every address that ever failed once.
    if (fFailures.size() > 4096) {
        for (auto it = fFailures.begin(); it != fFailures.end();) {
            Prune(*it, now);
            it = it->empty() ? fFailures.erase(it) : std::next(it);
        }
    }
    auto& times = fFailures[KeyOf(iAddress, iUserName)];
    Prune(times, now);
    times.push_back(now);
    // Only the newest ten times are kept, which bounds the list. IsAllowed refuses at ten and
    // allows again once pruning leaves nine.
    while (static_cast<int>(times.size()) > kMaxFailures)
        times.pop_front();
}
