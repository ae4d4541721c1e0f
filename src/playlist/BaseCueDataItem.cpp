/*
 * Holds the position shared by all kinds of markers and offers texts about them; a derived class
 * supplies its own text by overriding DoGetParameters.
 */
#include "playlist/BaseCueDataItem.h"

#include "core/Translate.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseCueDataItem::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseCueDataItem, TSerializableObject>(
        "TBaseCueDataItem",
        Attributes(ClassTypeDescriptionAttribute("Cue data item"),
            PersistentXMLNodeNameAttribute("CueDataItem"),
            PersistentFields(Field(&TBaseCueDataItem::fPosition, PersistentXMLAttributeAttribute(),
                PersistentTimeValueAttribute("Position", 0)))));
    return sInfo;
}

TBaseCueDataItem::TBaseCueDataItem(const Ref<IInstanceData>& iInstance, double iPosition)
    : TSerializableObject(iInstance)
    , fInitialPosition(iPosition)
{
}

HRESULT TBaseCueDataItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICueDataItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

void TBaseCueDataItem::InitDefaults()
{
    TSerializableObject::InitDefaults();
    // The constructor only stores its position in fInitialPosition, so fPosition is 0 until this
    // runs. It comes after the base defaults to win over them: a marker made with 12.5 ends up at
    // 12.5.
    fPosition = fInitialPosition;
}

QString TBaseCueDataItem::GetDescription()
{
    return _(GetObjectClassDescription());
}

QString TBaseCueDataItem::GetParameters()
{
    // The lock is taken here, so an override of DoGetParameters already runs under it.
    TReadScope read(this);
    return DoGetParameters();
}
