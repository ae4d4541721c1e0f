#pragma once

// TCartwallPageControlList: the cartwall's pages, owned by the cartwall control and under
// its lock. Posts "CARTWALLPAGELIST_CHANGE"; page changes reach its observers as
// "CARTWALLPAGELIST_PAGECHANGE". A page with playing carts is not removed (clearing the
// whole list, as the cartwall does when it goes, removes every page). A removed page is
// closed.

#include "playout/CartwallIntf.h"

#include "core/SerializableList.h"

class TCartwallPageControlList : public TSerializableList, public virtual ICartwallPageControlList {
public:
    static const TClassInfo& ClassInfo();

    TCartwallPageControlList(const Ref<IInstanceData>& iInstance, const Ref<IMutex>& iMutex,
        ICartwallControl* iCartwallControl);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<ICartwallPageControl> GetItem(std::int32_t iIndex) override;

protected:
    void CanRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing, bool& ioAllow) override;
    // A page that leaves the cartwall closes its carts and lets go of the cartwall: a
    // message may hold it beyond the cartwall's end.
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
};
