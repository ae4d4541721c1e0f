#pragma once

// TLoginThrottle: failed logins counted per client address over a sliding minute. After
// kMaxFailures failures within the window, further tries from that address are refused
// without being checked until the oldest failure leaves the window.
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

    // False when the address has used up its failures for now.
    bool IsAllowed(const QString& iAddress);
    void RecordFailure(const QString& iAddress);

private:
    void Prune(std::deque<std::chrono::steady_clock::time_point>& iTimes,
        std::chrono::steady_clock::time_point iNow);

    TClock fClock;
    std::mutex fLock;
    QHash<QString, std::deque<std::chrono::steady_clock::time_point>> fFailures;
};
