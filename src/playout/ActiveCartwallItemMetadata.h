#pragma once

// TActiveCartwallItemMetadata: the place of a cart on a page at run time. An audio cart
// gets its cart player here, made with the page's lock, observed by the page (through the
// page's queue handle, which the list keeps: a closed page has no queue to ask for) and
// freed with the place; nothing of it is stored.

#include "playout/CartwallIntf.h"

#include "core/InstanceObject.h"
#include "core/SerializableListMetadata.h"

class TCartPlayerControl;

class TActiveCartwallItemMetadata : public TSerializableListMetadata,
                                    public virtual IActiveCartwallItemMetadata {
public:
    static const TClassInfo& ClassInfo();

    TActiveCartwallItemMetadata(const Ref<IInstanceData>& iInstance,
        const Ref<ICartwallItem>& iItem, ICartwallPageControl* iPage, TMessageHandle iPageHandle,
        const Ref<IMutex>& iMutex, TSerializableList* iList);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<ICartPlayerControl> GetPlayerControl() override;
    TCartPlayerControl* PlayerControl() const { return fPlayerControl.get(); }

protected:
    ~TActiveCartwallItemMetadata() override;

private:
    TOwned<TCartPlayerControl> fPlayerControl;
};
