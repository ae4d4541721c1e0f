#pragma once

// The instance's list of configured databases (see app/DatabaseListIntf.h).
//
// After every update that changed the list, duplicate unique IDs are reported in the
// system log (compared without regard to letter case; both databases stay, lookups find
// the first) and a snapshot of the databases is taken for FindByUniqueIDCached, which
// takes only the snapshot's own lock and so never waits for the list.
//
// Threads: any thread. Lock order: the list's lock, then the snapshot's lock.

#include "app/ConfigObjectList.h"
#include "app/DatabaseListIntf.h"

#include <mutex>
#include <vector>

class TDatabaseList : public TConfigObjectList, public virtual IDatabaseList {
public:
    static const TClassInfo& ClassInfo();

    explicit TDatabaseList(const Ref<IInstanceData>& iInstance);
    TDatabaseList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IDatabaseList
    Ref<IDatabase> GetItem(std::int32_t iIndex) override;
    void ConnectAllSync() override;
    Ref<IDatabase> FindByUniqueID(const QString& iUniqueID) override;
    Ref<IDatabase> FindByUniqueIDCached(
        const QString& iUniqueID, bool iUseDefault, const Ref<IDatabase>& iExcept) override;

protected:
    ~TDatabaseList() override;

    // After the inherited step: the duplicate check and a new snapshot.
    void IncUpdateState() override;

private:
    void Init();

    std::mutex fCacheMutex;
    std::vector<Ref<IDatabase>> fCache;
};
