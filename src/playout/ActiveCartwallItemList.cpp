/*
 * Keeps the carts of a page and links each to run-time metadata through which its player is
 * reached. Adding a cart creates that metadata with the page's control, handle and lock, and then
 * makes sure the cart's ID is unique in the list. Removing one takes the page off the player's
 * observers.
 */
#include "playout/ActiveCartwallItemList.h"

#include "playout/ActiveCartwallItemMetadata.h"
#include "playout/CartPlayerControl.h"

#include <QUuid>

const TClassInfo& TActiveCartwallItemList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TActiveCartwallItemList, TCartwallItemList>("TActiveCartwallItemList",
            Attributes(ClassIDAttribute("TActiveCartwallItemList"),
                PersistencyUseClassNameAttribute(true),
                SerializableListGUIDsAttribute(IActiveCartwallItemList::IID, ICartwallItem::IID)));
    return sInfo;
}

TActiveCartwallItemList::TActiveCartwallItemList(
    const Ref<IInstanceData>& iInstance, const Ref<IMutex>& iMutex, ICartwallPageControl* iPage)
    : TCartwallItemList(iInstance, false)
    , fPageControl(iPage)
{
    // Sharing the caller's mutex puts the list and the metadata it creates under the same lock.
    if (iMutex)
        SetSharedLock(iMutex);
    if (fPageControl)
        fPageHandle = fPageControl->GetMessageHandle();
}

HRESULT TActiveCartwallItemList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IActiveCartwallItemList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TCartwallItemList::QueryInterface(iIID, oObject);
}

Ref<IActiveCartwallItemMetadata> TActiveCartwallItemList::GetMetadata(std::int32_t iIndex)
{
    return Supports<IActiveCartwallItemMetadata>(GetListItemMetadata(iIndex));
}

TCartPlayerControl* TActiveCartwallItemList::PlayerAt(std::int32_t iIndex) const
{
    // The result is a plain pointer that holds no reference, so use it only while the lock is
    // held.
    auto* metadata
        = dynamic_cast<TActiveCartwallItemMetadata*>(DoGetListItemMetadata(iIndex).get());
    return metadata ? metadata->PlayerControl() : nullptr;
}

Ref<IInterface> TActiveCartwallItemList::CreateMetadata(const Ref<IInterface>& iItem)
{
    return Ref<IInterface>(static_cast<IActiveCartwallItemMetadata*>(
        NewObject<TActiveCartwallItemMetadata>(fInstance, Supports<ICartwallItem>(iItem),
            fPageControl, fPageHandle, fMutex, static_cast<TSerializableList*>(this))));
}

void TActiveCartwallItemList::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TCartwallItemList::AfterAdd(iItem, iMetadata, iIndex);
    // The cart is already in the list at this point, which is why EnsureUniqueID must pass over
    // the cart itself.
    EnsureUniqueID(Supports<ICartwallItem>(iItem));
}

void TActiveCartwallItemList::AfterRemove(const Ref<IInterface>& iItem,
    const Ref<IInterface>& iMetadata, std::int32_t iIndex, bool iClearing)
{
    TCartwallItemList::AfterRemove(iItem, iMetadata, iIndex, iClearing);
    Ref<IActiveCartwallItemMetadata> metadata = Supports<IActiveCartwallItemMetadata>(iMetadata);
    Ref<ICartPlayerControl> player = metadata ? metadata->GetPlayerControl() : nullptr;
    // The metadata reference handed in still leads to the player after the removal. A list built
    // without a page has handle 0 and skips this step.
    if (player && fPageHandle)
        player->RemoveObserver(fPageHandle);
}

// Changes the added cart only; those already in the list keep their IDs. If "A" is taken, a second
// cart with "A" gets a GUID text in braces and capitals.
void TActiveCartwallItemList::EnsureUniqueID(const Ref<ICartwallItem>& iItem)
{
    if (!iItem)
        return;
    const QString id = iItem->GetID();
    bool unique = !id.isEmpty();
    for (std::int32_t i = 0; unique && i < DoGetCount(); ++i) {
        Ref<ICartwallItem> other = DoGetCartwallItem(i);
        // Carts are compared as objects first, so the same cart in two places does not clash with
        // itself. The loop ends at the first real clash, and an empty ID skips it altogether.
        unique = !other || other.get() == iItem.get() || other->GetID() != id;
    }
    if (!unique)
        iItem->SetID(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}
