#include "db/server/DBServerConnectionPool.h"

// The deleter of a handed-out handle: it holds the connection and what the pool knows of
// it, and gives both back.
class TDBServerConnectionPool::TGiveBack {
public:
    TGiveBack(std::weak_ptr<TDBServerConnectionPool> iPool, TNow iNow, TKept iKept)
        : fPool(std::move(iPool))
        , fNow(std::move(iNow))
        , fKept(std::make_shared<TKept>(std::move(iKept)))
    {
    }
    void operator()(ISQLConnection*)
    {
        if (const std::shared_ptr<TDBServerConnectionPool> owner = fPool.lock())
            owner->Return(std::move(*fKept));
    }
    TKept& Kept() { return *fKept; }
    TClock::time_point Now() const { return fNow(); }

private:
    std::weak_ptr<TDBServerConnectionPool> fPool;
    TNow fNow;
    // Shared: the handle's control block may copy its deleter.
    std::shared_ptr<TKept> fKept;
};

std::shared_ptr<TDBServerConnectionPool> TDBServerConnectionPool::Create(
    TOpen iOpen, int iMaxIdle, TNow iNow)
{
    return std::shared_ptr<TDBServerConnectionPool>(
        new TDBServerConnectionPool(std::move(iOpen), iMaxIdle, std::move(iNow)));
}

TDBServerConnectionPool::TDBServerConnectionPool(TOpen iOpen, int iMaxIdle, TNow iNow)
    : fOpen(std::move(iOpen))
    , fMaxIdle(std::max(iMaxIdle, 0))
    , fNow(iNow ? std::move(iNow) : TNow(&TClock::now))
{
}

SQLConnectionPtr TDBServerConnectionPool::Take()
{
    TKept kept;
    for (;;) {
        {
            std::lock_guard guard(fLock);
            if (fIdle.empty())
                break;
            kept = std::move(fIdle.back());
            fIdle.pop_back();
        }
        bool alive = !kept.Connection->LostServer();
        if (alive && fNow() - kept.Since >= kCheckAfter) {
            try {
                alive = kept.Connection->PingServer();
            } catch (...) {
                alive = false;
            }
        }
        if (alive)
            break;
        kept = TKept();
    }
    if (!kept.Connection)
        kept.Connection = fOpen();
    // The users share a handle whose end gives the connection back.
    ISQLConnection* raw = kept.Connection.get();
    return SQLConnectionPtr(raw, TGiveBack(weak_from_this(), fNow, std::move(kept)));
}

int TDBServerConnectionPool::SchemaVersion(const SQLConnectionPtr& iTaken, const TSchemaRead& iRead)
{
    TGiveBack* const giveBack = std::get_deleter<TGiveBack>(iTaken);
    if (!giveBack)
        return iRead(iTaken);
    TKept& kept = giveBack->Kept();
    const TClock::time_point now = giveBack->Now();
    if (!kept.Version || now - kept.VersionAt >= kCheckAfter) {
        kept.Version = iRead(iTaken);
        kept.VersionAt = now;
    }
    return *kept.Version;
}

int TDBServerConnectionPool::IdleCount()
{
    std::lock_guard guard(fLock);
    return int(fIdle.size());
}

void TDBServerConnectionPool::Return(TKept iKept)
{
    // One whose server went away is of no more use.
    if (iKept.Connection->LostServer())
        return;
    std::vector<TKept> expired;
    {
        std::lock_guard guard(fLock);
        const TClock::time_point now = fNow();
        iKept.Since = now;
        fIdle.push_back(std::move(iKept));
        // The oldest beyond the kept number go once they have lingered.
        const std::size_t keep = std::size_t(fMaxIdle);
        std::size_t drop = 0;
        while (fIdle.size() - drop > keep && now - fIdle[drop].Since >= kLinger)
            ++drop;
        expired.assign(std::make_move_iterator(fIdle.begin()),
            std::make_move_iterator(fIdle.begin() + std::ptrdiff_t(drop)));
        fIdle.erase(fIdle.begin(), fIdle.begin() + std::ptrdiff_t(drop));
    }
    // They close here, outside the lock.
}
