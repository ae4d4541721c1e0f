#pragma once

// The common part of the two log output lists (see app/LogInterfaceIntf.h): a
// configuration object list whose items are outputs of one kind, with the typed item
// access of its list interface. The lists differ only in their identifiers, their item
// interface and their owner, which creates the list owning its items and makes it share
// its lock (SetSharedLock), so that walking the list under the owner's read lock excludes
// a new configuration or a switch for the walk.

#include "app/ConfigObjectList.h"
#include "app/LogInterfaceIntf.h"
#include "core/UpdateScope.h"

#include <cstdint>

template <class IItem, class IList>
class TLogOutputList : public TConfigObjectList, public virtual IList {
public:
    using TConfigObjectList::TConfigObjectList;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IList>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObjectList::QueryInterface(iIID, oObject);
    }

    Ref<IItem> GetItem(std::int32_t iIndex) override
    {
        TReadScope read(this);
        CheckIndex(iIndex, DoGetCount());
        return Supports<IItem>(DoGetListItem(iIndex));
    }

protected:
    ~TLogOutputList() override = default;
};
