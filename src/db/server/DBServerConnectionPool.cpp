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
            connection = std::move(fIdle.back().Connection);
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
    std::vector<TIdle> expired;
    {
        std::lock_guard guard(fLock);
        const TClock::time_point now = TClock::now();
        fIdle.push_back({ std::move(iConnection), now });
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
