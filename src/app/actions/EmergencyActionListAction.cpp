/*
 * Gives the nested-list action its own class description and the additional interface
 * IEmergencyAction, which QueryInterface tries before it passes a request on to TActionListAction;
 * the nested list itself is handled there.
 */
#include "app/actions/EmergencyActionListAction.h"

const TClassInfo& TEmergencyActionListAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TEmergencyActionListAction, TActionListAction>(
        "TEmergencyActionListAction",
        Attributes(ClassIDAttribute("EmergencyActionContainer"),
            ClassCategoryAttribute("Miscellaneous"),
            ClassDescriptionAttribute("Emergency actions")));
    return sInfo;
}

HRESULT TEmergencyActionListAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEmergencyAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TActionListAction::QueryInterface(iIID, oObject);
}
