#pragma once

// TDBServerConnectionPool: the SQL connections a database server keeps open between
// requests, so that a request signs in on a connection that is already there instead of
// opening one (which the SQL layer does one at a time per database). A connection taken
// comes back when its last user lets it go; the pool keeps iMaxIdle for good, and those
// beyond for kLinger after their last use, so that a burst of requests reuses them
// instead of closing and opening connections as it goes. One known lost is closed when it
// comes back; one that lay idle for kCheckAfter or longer is asked whether the server
// still answers before it is handed out (a server restarted or a connection ended by the
// server's idle limit), and closed instead when not. One in use a moment ago is handed
// out as it is: asking the server first would cost each request a round trip.
//
// Threads: any; the pool's list is guarded by a mutex of its own, opening and checking a
// connection happen outside it.

#include "platform/sql/SQLIntf.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TDBServerConnectionPool : public std::enable_shared_from_this<TDBServerConnectionPool> {
public:
    using TOpen = std::function<SQLConnectionPtr()>;
    using TClock = std::chrono::steady_clock;
    using TSchemaRead = std::function<int(const SQLConnectionPtr&)>;
    using TNow = std::function<TClock::time_point()>;
    static constexpr std::chrono::seconds kLinger { 30 };
    static constexpr std::chrono::seconds kCheckAfter { 1 };

    // iNow is the clock (a test's own; steady_clock's otherwise).
    static std::shared_ptr<TDBServerConnectionPool> Create(
        TOpen iOpen, int iMaxIdle, TNow iNow = {});

    // A kept connection that answers, else a new one; raises when none can be opened.
    SQLConnectionPtr Take();
    // The schema version of a connection Take handed out, read with iRead when it was not
    // read on that connection in the last kCheckAfter (an upgrade is seen within that
    // time); iRead at once for any other connection.
    static int SchemaVersion(const SQLConnectionPtr& iTaken, const TSchemaRead& iRead);
    // The kept connections.
    int IdleCount();

private:
    struct TKept {
        SQLConnectionPtr Connection;
        // When it came back.
        TClock::time_point Since;
        std::optional<int> Version;
        TClock::time_point VersionAt;
    };
    class TGiveBack;

    TDBServerConnectionPool(TOpen iOpen, int iMaxIdle, TNow iNow);
    void Return(TKept iKept);

    TOpen fOpen;
    int fMaxIdle;
    TNow fNow;
    std::mutex fLock;
    // The most recently returned last.
    std::vector<TKept> fIdle;
};
