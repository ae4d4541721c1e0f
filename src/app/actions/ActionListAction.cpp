#include "app/actions/ActionListAction.h"

#include "app/actions/ActionClasses.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TActionListAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TActionListAction, TBaseAction>("TActionListAction",
            Attributes(ClassIDAttribute("ActionContainer"), ClassCategoryAttribute("Miscellaneous"),
                ClassDescriptionAttribute("Work an action list"),
                PersistentFields(Field(&TActionListAction::fActionList,
                    PersistentSerializableAttribute("Actions", 0, kAllChanges, true)))));
    return sInfo;
}

TActionListAction::TActionListAction(const Ref<IInstanceData>& iInstance)
    : TBaseAction(iInstance)
    , fActionList(NewActionList(iInstance))
{
}

HRESULT TActionListAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IActionListAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

Ref<IActionList> TActionListAction::GetActionList()
{
    return ReadField(fActionList);
}

void TActionListAction::DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
{
    fActionList->Execute(iDefaultPlaylist, AddOffsets(iTimeOffset, GetTimeOffset()));
}
