#pragma once

// TActiveCartwallItemList: a page's carts at run time. It owns none of them (each keeps
// its own lock) and gives each place a TActiveCartwallItemMetadata with the cart's player.
// A cart added without an ID, or with the ID of another cart of the list, gets a new
// GUID text as its ID.

#include "playout/CartwallItemList.h"

class TCartPlayerControl;

class TActiveCartwallItemList : public TCartwallItemList, public virtual IActiveCartwallItemList {
public:
    static const TClassInfo& ClassInfo();

    TActiveCartwallItemList(const Ref<IInstanceData>& iInstance, const Ref<IMutex>& iMutex,
        ICartwallPageControl* iPage);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IActiveCartwallItemMetadata> GetMetadata(std::int32_t iIndex) override;

    // Without the lock, for the page, which holds it.
    std::int32_t Count() const { return DoGetCount(); }
    Ref<ICartwallItem> CartAt(std::int32_t iIndex) { return DoGetCartwallItem(iIndex); }
    // The cart player of the place; none for a cart that is not an audio cart.
    TCartPlayerControl* PlayerAt(std::int32_t iIndex) const;

protected:
    Ref<IInterface> CreateMetadata(const Ref<IInterface>& iItem) override;
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;

private:
    void EnsureUniqueID(const Ref<ICartwallItem>& iItem);

    ICartwallPageControl* fPageControl = nullptr;
    // The page's queue, kept: it is gone once the page is closed, and by the time the page's
    // destructor clears the list.
    TMessageHandle fPageHandle = 0;
};
