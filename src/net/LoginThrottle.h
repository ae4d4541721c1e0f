#pragma once

// TLoginThrottle: failed logins counted per client address and user name over a sliding
// minute. After kMaxFailures failures within the window, further tries of that user name
// from that address are refused without being checked until the oldest failure leaves the
// window; other users at the address, and the user elsewhere, are not held up. User names
// are counted without regard to letter case.
//
// Threads: any; one lock inside.

#include <QHash>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

class TLoginThrottle {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr int kMaxFailures = 10;
    static constexpr std::chrono::seconds kWindow { 60 };

    // iClock: the time source (the steady clock when empty).
    explicit TLoginThrottle(TClock iClock = {});

    // False when the user name has used up its failures at the address for now.
    bool IsAllowed(const QString& iAddress, const QString& iUserName);
    void RecordFailure(const QString& iAddress, const QString& iUserName);

private:
    static QString KeyOf(const QString& iAddress, const QString& iUserName);
    void Prune(std::deque<std::chrono::steady_clock::time_point>& iTimes,
        std::chrono::steady_clock::time_point iNow);

    TClock fClock;
    std::mutex fLock;
    QHash<QString, std::deque<std::chrono::steady_clock::time_point>> fFailures;
};
