/*
 * Ties the generic configuration object list to screen objects: the class attributes give the list
 * its interface IDs and section prefix, while storage and locking are left to the base class.
 * GetItem adds typed access to it.
 */
#include "gui/framework/ToolWindowList.h"

#include "core/PersistentAttributes.h"
#include "core/SerializableList.h"
#include "core/UpdateScope.h"

const TClassInfo& TToolWindowList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TToolWindowList, TConfigObjectList>("TToolWindowList",
            Attributes(PersistentXMLNodeNameAttribute("ScreenObjects"),
                SerializableListGUIDsAttribute(IToolWindowList::IID, IToolWindow::IID),
                SectionPrefixAttribute("ScreenObject"), MessageQueueTypeAttribute(mqtNone)));
    return sInfo;
}

HRESULT TToolWindowList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IToolWindowList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObjectList::QueryInterface(iIID, oObject);
}

Ref<IToolWindow> TToolWindowList::GetItem(std::int32_t iIndex)
{
    // The read scope spans both the range check and the fetch, so both see the same list.
    TReadScope read(this);
    CheckIndex(iIndex, DoGetCount());
    return Supports<IToolWindow>(DoGetListItem(iIndex));
}
