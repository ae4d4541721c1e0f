#include "db/DBBackendPool.h"

#include "db/intf/DBTypes.h"
#include "db/intf/DatabaseIntf.h"

#include "core/PersistentStorageIntf.h"

TDBBackendPool::TDBBackendPool(std::function<Ref<IDBBackend>()> iCreate, bool iPersistent)
    : fCreate(std::move(iCreate))
    , fPersistent(iPersistent)
{
}

TDBBackendPool::~TDBBackendPool() = default;

Ref<IDBBackend> TDBBackendPool::Get()
{
    if (!fPersistent)
        return fCreate();
    std::lock_guard lock(fMutex);
    if (!fKept)
        fKept = fCreate();
    return fKept;
}

Ref<IPersistentStorage> TDBBackendPool::Process(
    const TDBRequest& iRequest, IProgressIndicator* iProgress)
{
    TLentBackend lent = Lend();
    Ref<IPersistentStorage> answer;
    try {
        answer = lent.Backend->ProcessRequest(iRequest, iProgress);
    } catch (...) {
        ForgetDead(lent.Backend);
        // A reading request on a lent backend whose connection has gone meanwhile (the
        // server restarted) is asked once more on a new sign-in, as it would have been
        // without the reuse. A change is not repeated: it may have been made.
        if (!lent.Reused || iRequest.Method != QLatin1String("GET") || Alive(lent.Backend))
            throw;
        lent = { fCreate(), fClock(), false };
        answer = lent.Backend->ProcessRequest(iRequest, iProgress);
    }
    GiveBack(std::move(lent));
    return answer;
}

void TDBBackendPool::SignIn()
{
    GiveBack(Lend());
}

TDBBackendPool::TLentBackend TDBBackendPool::Lend()
{
    if (fPersistent)
        return { Get(), {}, false };
    for (;;) {
        TLentBackend idle;
        {
            std::lock_guard lock(fMutex);
            const TClock::time_point now = fClock();
            while (!fIdle.empty() && !idle.Backend) {
                idle = std::move(fIdle.back());
                fIdle.pop_back();
                if (now - idle.SignedIn >= kBackendReuse)
                    idle = {};
            }
        }
        if (!idle.Backend)
            break;
        // One round trip (none on a file database) tells a connection the server dropped
        // meanwhile; a sign-in costs far more.
        if (Alive(idle.Backend)) {
            idle.Reused = true;
            return idle;
        }
    }
    // Signed in outside the lock: another request need not wait for it.
    const TClock::time_point signedIn = fClock();
    return { fCreate(), signedIn, false };
}

void TDBBackendPool::GiveBack(TLentBackend iBackend)
{
    if (fPersistent || !iBackend.Backend)
        return;
    std::lock_guard lock(fMutex);
    if (fIdle.size() < kIdleBackends && fClock() - iBackend.SignedIn < kBackendReuse)
        fIdle.push_back(std::move(iBackend));
}

bool TDBBackendPool::Alive(const Ref<IDBBackend>& iBackend)
{
    try {
        return iBackend->IsConnectionAlive();
    } catch (...) {
        // a backend that cannot even tell is not kept
        return false;
    }
}

void TDBBackendPool::ForgetDead(const Ref<IDBBackend>& iBackend)
{
    if (!fPersistent || Alive(iBackend))
        return;
    std::lock_guard lock(fMutex);
    if (fKept.get() == iBackend.get())
        fKept = nullptr;
}
