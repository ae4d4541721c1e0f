/*
 * Holds a cartwall's pages as a serializable list that works under the lock handed in by its
 * creator. The constructor sets the message names and subscribes the list to the cartwall control.
 * Removing a page then passes two hooks: CanRemove may veto it, and AfterRemove cuts the removed
 * page's link to the cartwall.
 */
#include "playout/CartwallPageControlList.h"

#include "playout/CartwallPageControl.h"

const TClassInfo& TCartwallPageControlList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCartwallPageControlList, TSerializableList>("TCartwallPageControlList",
            Attributes(ClassIDAttribute("TCartwallPageControlList"),
                PersistentXMLNodeNameAttribute("CartwallPages"),
                SerializableListGUIDsAttribute(
                    ICartwallPageControlList::IID, ICartwallPageControl::IID)));
    return sInfo;
}

TCartwallPageControlList::TCartwallPageControlList(const Ref<IInstanceData>& iInstance,
    const Ref<IMutex>& iMutex, ICartwallControl* iCartwallControl)
    : TSerializableList(iInstance, true)
{
    // Without a mutex the list stays on the lock its base class gave it.
    if (iMutex)
        SetSharedLock(iMutex);
    fChangeMessage = QStringLiteral("CARTWALLPAGELIST_CHANGE");
    fReceivedItemChangeMessage = QStringLiteral("CARTWALLPAGE_CHANGE");
    fForwardedItemChangeMessage = QStringLiteral("CARTWALLPAGELIST_PAGECHANGE");
    if (iCartwallControl)
        iCartwallControl->AddObserver(GetMessageHandle());
}

HRESULT TCartwallPageControlList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICartwallPageControlList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<ICartwallPageControl> TCartwallPageControlList::GetItem(std::int32_t iIndex)
{
    return Supports<ICartwallPageControl>(GetListItem(iIndex));
}

void TCartwallPageControlList::CanRemove(const Ref<IInterface>& iItem,
    const Ref<IInterface>& iMetadata, std::int32_t iIndex, bool iClearing, bool& ioAllow)
{
    TSerializableList::CanRemove(iItem, iMetadata, iIndex, iClearing, ioAllow);
    // The base class decides first, and this test can only turn its answer into a refusal. With
    // two active carts, removing the single page is refused, while clearing leaves the base's
    // answer as it is.
    if (Ref<ICartwallPageControl> page = Supports<ICartwallPageControl>(iItem);
        page && !iClearing && page->GetActiveItemCount() > 0)
        ioAllow = false;
}

void TCartwallPageControlList::AfterRemove(const Ref<IInterface>& iItem,
    const Ref<IInterface>& iMetadata, std::int32_t iIndex, bool iClearing)
{
    TSerializableList::AfterRemove(iItem, iMetadata, iIndex, iClearing);
    // Runs for clearing as well as for single removals. The page keeps a plain, uncounted pointer
    // to the cartwall, which would dangle if a page still referenced elsewhere outlived it.
    if (auto* page = dynamic_cast<TCartwallPageControl*>(iItem.get()))
        page->DetachCartwallControl();
}
