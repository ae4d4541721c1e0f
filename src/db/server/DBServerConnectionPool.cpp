#include "db/server/DBServerConnectionPool.h"

std::shared_ptr<TDBServerConnectionPool> TDBServerConnectionPool::Create(TOpen iOpen, int iMaxIdle)
{
    return std::shared_ptr<TDBServerConnectionPool>(
        new TDBServerConnectionPool(std::move(iOpen), iMaxIdle));
}

TDBServerConnectionPool::TDBServerConnectionPool(TOpen iOpen, int iMaxIdle)
    : fOpen(std::move(iOpen))
    , fMaxIdle(std::max(iMaxIdle, 0))
{
}

SQLConnectionPtr TDBServerConnectionPool::Take()
{
    SQLConnectionPtr connection;
    for (;;) {
        {
            std::lock_guard guard(fLock);
            if (fIdle.empty())
                break;
            connection = std::move(fIdle.back());
            fIdle.pop_back();
        }
        bool alive = false;
        try {
            alive = connection->PingServer();
        } catch (...) {
        }
        if (alive)
            break;
        connection.reset();
    }
    if (!connection)
        connection = fOpen();
    // The users share a handle whose end gives the connection back.
    const std::weak_ptr<TDBServerConnectionPool> pool = weak_from_this();
    ISQLConnection* raw = connection.get();
    return SQLConnectionPtr(raw, [pool, connection](ISQLConnection*) mutable {
        if (const std::shared_ptr<TDBServerConnectionPool> owner = pool.lock())
            owner->Return(std::move(connection));
    });
}

int TDBServerConnectionPool::IdleCount()
{
    std::lock_guard guard(fLock);
    return int(fIdle.size());
}

void TDBServerConnectionPool::Return(SQLConnectionPtr iConnection)
{
    {
        std::lock_guard guard(fLock);
        if (int(fIdle.size()) < fMaxIdle) {
            fIdle.push_back(std::move(iConnection));
            return;
        }
    }
    // One more than the pool keeps: it closes here, outside the lock.
}
