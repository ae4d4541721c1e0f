#pragma once

// TDBServerConnectionPool: the SQL connections a database server keeps open between
// requests, so that a request signs in on a connection that is already there instead of
// opening one (which the SQL layer does one at a time per database). A connection taken
// comes back when its last user lets it go; the pool keeps iMaxIdle for good, and those
// beyond for kLinger after their last use, so that a burst of requests reuses them
// instead of closing and opening connections as it goes. One that no longer answers is
// closed instead of handed out.
//
// Threads: any; the pool's list is guarded by a mutex of its own, opening and checking a
// connection happen outside it.

#include "platform/sql/SQLIntf.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TDBServerConnectionPool : public std::enable_shared_from_this<TDBServerConnectionPool> {
public:
    using TOpen = std::function<SQLConnectionPtr()>;
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kLinger { 30 };

    static std::shared_ptr<TDBServerConnectionPool> Create(TOpen iOpen, int iMaxIdle);

    // A kept connection that answers, else a new one; raises when none can be opened.
    SQLConnectionPtr Take();
    int IdleCount();

private:
    TDBServerConnectionPool(TOpen iOpen, int iMaxIdle);
    void Return(SQLConnectionPtr iConnection);

    TOpen fOpen;
    int fMaxIdle;
    std::mutex fLock;
    struct TIdle {
        SQLConnectionPtr Connection;
        TClock::time_point Since;
    };
    // The most recently returned last.
    std::vector<TIdle> fIdle;
};
