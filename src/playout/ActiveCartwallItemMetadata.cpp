/*
 * Gives a cart's place on a page its player when the cart is an audio cart. The constructor does
 * the work: it takes over the lock it is given, creates the player with the same lock and
 * registers the page's queue with it. After that the object only hands the player out.
 */
#include "playout/ActiveCartwallItemMetadata.h"

#include "playout/CartPlayerControl.h"

const TClassInfo& TActiveCartwallItemMetadata::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TActiveCartwallItemMetadata, TSerializableListMetadata>(
            "TActiveCartwallItemMetadata", Attributes());
    return sInfo;
}

TActiveCartwallItemMetadata::TActiveCartwallItemMetadata(const Ref<IInstanceData>& iInstance,
    const Ref<ICartwallItem>& iItem, ICartwallPageControl* iPage, TMessageHandle iPageHandle,
    const Ref<IMutex>& iMutex, TSerializableList* iList)
    : TSerializableListMetadata(iInstance, iList)
{
    if (iMutex)
        SetSharedLock(iMutex);
    // A cart that does not support IAudioCartwallItem leaves fPlayerControl empty, and
    // GetPlayerControl then returns a null reference.
    if (Ref<IAudioCartwallItem> audio = Supports<IAudioCartwallItem>(iItem)) {
        fPlayerControl.reset(NewObject<TCartPlayerControl>(iInstance, audio, iMutex, iPage));
        if (iPageHandle)
            fPlayerControl->AddObserver(iPageHandle);
    }
}

TActiveCartwallItemMetadata::~TActiveCartwallItemMetadata() = default;

HRESULT TActiveCartwallItemMetadata::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IActiveCartwallItemMetadata>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableListMetadata::QueryInterface(iIID, oObject);
}

Ref<ICartPlayerControl> TActiveCartwallItemMetadata::GetPlayerControl()
{
    return Ref<ICartPlayerControl>(static_cast<ICartPlayerControl*>(fPlayerControl.get()));
}
