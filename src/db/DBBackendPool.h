#pragma once

// TDBBackendPool: the signed-in backends of one database access. A kept-backend pool
// signs in once and serves every request on that backend (one at a time). Any other pool
// lends its signed-in backends out again for kBackendReuse after their sign-in, each to
// one request at a time, so that a burst of requests (a search typed letter by letter, an
// hour after hour load) signs in once rather than per request; a change of the user's
// rights on the database takes effect within that time. A request that fails gives its
// backend up; a reading request on a lent backend whose connection went meanwhile is asked
// once more on a new sign-in.
//
// Threads: any; the kept backend and the idle backends are guarded by one mutex.

#include "core/Interface.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

class IDBBackend;
class IPersistentStorage;
class IProgressIndicator;
struct TDBRequest;

class TDBBackendPool {
public:
    using TClock = std::chrono::steady_clock;
    // How long a signed-in backend is lent out again; how many wait idle at most.
    static constexpr std::chrono::seconds kBackendReuse { 30 };
    static constexpr std::size_t kIdleBackends = 4;

    // iCreate signs a new backend in (it raises when the database refuses).
    TDBBackendPool(std::function<Ref<IDBBackend>()> iCreate, bool iPersistent);
    ~TDBBackendPool();
    TDBBackendPool(const TDBBackendPool&) = delete;
    TDBBackendPool& operator=(const TDBBackendPool&) = delete;

    // The kept backend (made on first use), or a new one for a pool that keeps none.
    Ref<IDBBackend> Get();
    // Runs the request on a lent backend and gives it back after it succeeded.
    Ref<IPersistentStorage> Process(const TDBRequest& iRequest, IProgressIndicator* iProgress);
    // Signs in now, unless a backend signed in recently enough is at hand.
    void SignIn();

    // A backend for one request: the kept one, an idle one signed in recently enough, or a
    // new one; given back after the request succeeded.
    struct TLentBackend {
        Ref<IDBBackend> Backend;
        TClock::time_point SignedIn;
        // Lent before, not signed in for this request.
        bool Reused = false;
    };
    TLentBackend Lend();
    void GiveBack(TLentBackend iBackend);

    // The clock of the backends' reuse; tests set their own.
    void SetClock(std::function<TClock::time_point()> iClock) { fClock = std::move(iClock); }

private:
    // After a failed request: a kept backend whose connection is gone (the server restarted
    // or dropped it) is let go, so that the next request signs in on a new connection.
    void ForgetDead(const Ref<IDBBackend>& iBackend);
    static bool Alive(const Ref<IDBBackend>& iBackend);

    std::function<Ref<IDBBackend>()> fCreate;
    bool fPersistent;
    std::mutex fMutex;
    Ref<IDBBackend> fKept;
    std::vector<TLentBackend> fIdle;
    std::function<TClock::time_point()> fClock = [] { return TClock::now(); };
};
