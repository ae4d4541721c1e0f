#pragma once

// The databases configured for the instance. Playlists, items, browsers, scripts and the
// playout engine find a database through the list by its unique ID.

#include "app/ConfigObjectListIntf.h"
#include "app/DatabaseIntf.h"

#include <QString>

#include <cstdint>

class IDatabaseList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{3CB43F40-31DC-4DE8-8FD3-150C428AD0E0}");

    // Under the list's read lock; an index out of range raises the list's index error.
    virtual Ref<IDatabase> GetItem(std::int32_t iIndex) = 0;
    // Connects every enabled database on the calling thread (a failure is logged and the
    // database left to connect in the background), then switches the list active.
    virtual void ConnectAllSync() = 0;
    // Under the list's read lock, the first database whose unique ID equals iUniqueID
    // exactly (letter case counts); none when there is none.
    virtual Ref<IDatabase> FindByUniqueID(const QString& iUniqueID) = 0;
    // The same over a snapshot of the list as of its last update, without the list's lock,
    // from any thread: the first database whose ID equals iUniqueID (any, when it is empty)
    // and that is not iExcept. iUseDefault is not consulted.
    virtual Ref<IDatabase> FindByUniqueIDCached(
        const QString& iUniqueID, bool iUseDefault, const Ref<IDatabase>& iExcept)
        = 0;
};
