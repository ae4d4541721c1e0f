/*
 * Describes an action without work of its own and makes it known as IDummyAction; requests for
 * other interfaces go on to TBaseAction, which also supplies the fields.
 */
#include "app/actions/DummyAction.h"

const TClassInfo& TDummyAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDummyAction, TBaseAction>("TDummyAction",
        Attributes(ClassIDAttribute("DummyAction"), ClassCategoryAttribute("Miscellaneous"),
            ClassDescriptionAttribute("No action")));
    return sInfo;
}

HRESULT TDummyAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDummyAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}
