/*
 * Describes the position that stands for a single named item and answers requests for its
 * interface, leaving the rest to the base class.
 */
#include "scheduler/model/SpecificDBTemplateItem.h"

#include "core/PersistentAttributes.h"

// Item is stored as an XML attribute with an empty default, which matches the initial value of
// fItem.
const TClassInfo& TSpecificDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSpecificDBTemplateItem, TBaseDBTemplateItem>("TSpecificDBTemplateItem",
            Attributes(ClassIDAttribute("Specific"), ClassDescriptionAttribute("Specific item"),
                ClassColorAttribute("TemplateItemFixed"),
                PersistentFields(Field(&TSpecificDBTemplateItem::fItem,
                    PersistentXMLAttributeAttribute(), PersistentStringAttribute("Item", "")))));
    return sInfo;
}

HRESULT TSpecificDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISpecificDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBTemplateItem::QueryInterface(iIID, oObject);
}
