/*
 * Describes the "Advertising" template position to the class system and adds its one field, the
 * block number, to those the base item persists.
 */
#include "scheduler/model/AdvertisingDBTemplateItem.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TAdvertisingDBTemplateItem::ClassInfo()
{
    // The 1 given for "Block" repeats the initial value of fBlock in the class; the two have to
    // agree.
    static const TClassInfo sInfo = TClassInfo::Of<TAdvertisingDBTemplateItem, TBaseDBTemplateItem>(
        "TAdvertisingDBTemplateItem",
        Attributes(ClassIDAttribute("Advertising"), ClassDescriptionAttribute("Advertising"),
            ClassColorAttribute("TemplateItemAdvertising"),
            PersistentFields(Field(&TAdvertisingDBTemplateItem::fBlock,
                PersistentXMLAttributeAttribute(), PersistentIntegerAttribute("Block", 1)))));
    return sInfo;
}

HRESULT TAdvertisingDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAdvertisingDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBTemplateItem::QueryInterface(iIID, oObject);
}
