/*
 * Defines a cue item that holds a list of actions and can run it for a playlist. The list is
 * created with the item, stored as its persistent field "Actions", and used for both execution and
 * the parameter text.
 */
#include "playlist/ActionsCueDataItem.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentAttributes.h"

const TClassInfo& TActionsCueDataItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TActionsCueDataItem, TBaseCueDataItem>("TActionsCueDataItem",
            Attributes(ClassIDAttribute("Actions"), ClassDescriptionAttribute("Action List"),
                PersistencyUseClassNameAttribute(true),
                PersistentFields(Field(&TActionsCueDataItem::fActions,
                    PersistentSerializableAttribute("Actions", 0, kAllChanges, true)))));
    return sInfo;
}

TActionsCueDataItem::TActionsCueDataItem(const Ref<IInstanceData>& iInstance, double iPosition)
    : TBaseCueDataItem(iInstance, iPosition)
    , fActions(NewActionList(iInstance))
{
}

HRESULT TActionsCueDataItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The item's own interface is tried first; any other request goes on to the base class.
    if (QueryInterfaceOf<IActionsCueDataItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseCueDataItem::QueryInterface(iIID, oObject);
}

Ref<IActionList> TActionsCueDataItem::GetActions()
{
    return ReadField(fActions);
}

void TActionsCueDataItem::ExecuteActions(std::int32_t iPlaylist)
{
    GetActions()->ExecuteAsync(iPlaylist, 0);
}

QString TActionsCueDataItem::DoGetParameters()
{
    return fActions->GetCaptions();
}

void TActionsCueDataItem::Register(IFactory& iFactory)
{
    // The same class is registered under both interface IDs, so the factory can find it by either
    // one.
    for (const TGUID& kind : { ICueDataItem::IID, IAddableCueDataItem::IID })
        iFactory.RegisterClass(kind, TInstanceObject::CreateAdapter(ClassInfo()), 0);
}
