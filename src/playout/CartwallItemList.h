#pragma once

// TCartwallItemList: the carts of a page, stored as "CartwallItems" with one
// "CartwallItem" element per cart; carts are made on load by their "Class" through the
// factory classes of ICartwallItem ("Audio": TAudioCartwallItem). Cart changes reach its
// observers as "CARTWALLITEMS_ITEMCHANGE"; its own change message is
// "CARTWALLITEMS_CHANGE". The lookups compare IDs exactly and read under the list's lock.

#include "playout/CartwallIntf.h"

#include "core/SerializableList.h"

class TCartwallItemList : public TSerializableList, public virtual ICartwallItemList {
public:
    static const TClassInfo& ClassInfo();

    explicit TCartwallItemList(const Ref<IInstanceData>& iInstance);
    TCartwallItemList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<ICartwallItem> GetItem(std::int32_t iIndex) override;
    std::int32_t IndexOfUniqueID(const QString& iID) override;
    Ref<ICartwallItem> FindByUniqueID(const QString& iID) override;
    Ref<ICartwallItem> FindByIndex(std::int32_t iIndex) override;
    Ref<ICartwallItemList> GetOtherItems(const Ref<ICartwallItem>& iThisItem) override;

protected:
    // The cart at iIndex without the lock, for callers that hold it.
    Ref<ICartwallItem> DoGetCartwallItem(std::int32_t iIndex);
};
