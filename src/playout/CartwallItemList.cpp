/*
 * Gives the generic list its cart-typed access and its lookups by ID and by cart number. The
 * lookups walk the carts from the front under a read scope and take the first match, so list order
 * settles duplicates. Inside the scope they use DoGetCartwallItem, which takes no lock, while
 * GetItem from outside goes through GetListItem.
 */
#include "playout/CartwallItemList.h"

#include "core/UpdateScope.h"

const TClassInfo& TCartwallItemList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCartwallItemList, TSerializableList>("TCartwallItemList",
            Attributes(ClassIDAttribute("TCartwallItemList"),
                PersistentXMLNodeNameAttribute("CartwallItems"),
                SerializableListGUIDsAttribute(ICartwallItemList::IID, ICartwallItem::IID)));
    return sInfo;
}

TCartwallItemList::TCartwallItemList(const Ref<IInstanceData>& iInstance)
    : TCartwallItemList(iInstance, false)
{
}

TCartwallItemList::TCartwallItemList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TSerializableList(iInstance, iOwnsObjects)
{
    // The page's HandleMessage compares with the first and the last of these texts to tell a
    // change of the list from a change of one cart, so they must stay equal there.
    fChangeMessage = QStringLiteral("CARTWALLITEMS_CHANGE");
    fReceivedItemChangeMessage = QStringLiteral("CARTWALLITEM_CHANGE");
    fForwardedItemChangeMessage = QStringLiteral("CARTWALLITEMS_ITEMCHANGE");
}

HRESULT TCartwallItemList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICartwallItemList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<ICartwallItem> TCartwallItemList::DoGetCartwallItem(std::int32_t iIndex)
{
    return Supports<ICartwallItem>(DoGetListItem(iIndex));
}

Ref<ICartwallItem> TCartwallItemList::GetItem(std::int32_t iIndex)
{
    return Supports<ICartwallItem>(GetListItem(iIndex));
}

std::int32_t TCartwallItemList::IndexOfUniqueID(const QString& iID)
{
    TReadScope read(this);
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<ICartwallItem> item = DoGetCartwallItem(i); item && item->GetID() == iID)
            return i;
    return -1;
}

Ref<ICartwallItem> TCartwallItemList::FindByUniqueID(const QString& iID)
{
    TReadScope read(this);
    // The outer scope spans the search and the fetch; without it another thread could remove a
    // cart in between and the index would name a different one.
    const std::int32_t index = IndexOfUniqueID(iID);
    return index >= 0 ? DoGetCartwallItem(index) : Ref<ICartwallItem>();
}

Ref<ICartwallItem> TCartwallItemList::FindByIndex(std::int32_t iIndex)
{
    TReadScope read(this);
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<ICartwallItem> item = DoGetCartwallItem(i); item && item->GetIndex() == iIndex)
            return item;
    return {};
}

Ref<ICartwallItemList> TCartwallItemList::GetOtherItems(const Ref<ICartwallItem>& iThisItem)
{
    Ref<ICartwallItemList> result(
        static_cast<ICartwallItemList*>(NewObject<TCartwallItemList>(fInstance, false)));
    TReadScope read(this);
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<ICartwallItem> item = DoGetCartwallItem(i);
        // Compares the objects, not their IDs: another cart with the same ID stays in, and a null
        // iThisItem leaves nothing out.
        if (item && item.get() != iThisItem.get())
            result->Add(Ref<IInterface>(item));
    }
    return result;
}
