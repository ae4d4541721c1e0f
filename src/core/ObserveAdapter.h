#pragma once

// Makes an object that is no update object (the central instance) observable: the object
// holds one adapter and broadcasts its messages through it.

#include "core/UpdateObject.h"

class TObserveAdapter : public TUpdateObject, public IObserveAdapter {
public:
    static const TClassInfo& ClassInfo();

    using TUpdateObject::TUpdateObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void BroadcastMessage(const Ref<IBaseMessage>& iMessage) override;
};
