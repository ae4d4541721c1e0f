/*
 * Implements the positions that pick items from a folder: their stored fields, their defaults and
 * the reading of two XML forms. Loading runs the base class first, for the attribute form, and
 * then goes through the child elements, which may replace the folder and item type. The two
 * concrete kinds share all of this and add their class IDs; the filling kind also starts out
 * infinite.
 */
#include "scheduler/model/RandomDBTemplateItem.h"

#include "core/EnumRoutines.h"
#include "core/PersistentAttributes.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

// Folder, Recursive and ItemType are XML attributes, while the name and value pairs of fAttributes
// are stored as "Item" entries under "Attributes".
const TClassInfo& TBaseRandomDBTemplateItem::ClassInfo()
{
    using T = TBaseRandomDBTemplateItem;
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseDBTemplateItem>(
        "TBaseRandomDBTemplateItem",
        Attributes(ClassColorAttribute("TemplateItemRandom"),
            PersistentFields(Field(&T::fFolder, PersistentXMLAttributeAttribute(),
                                 PersistentStringAttribute("Folder", "")),
                Field(&T::fRecursive, PersistentXMLAttributeAttribute(),
                    PersistentBooleanAttribute("Recursive", false)),
                Field(&T::fItemType, PersistentXMLAttributeAttribute(),
                    PersistentEnumAttribute("ItemType", "Unknown")),
                Field(&T::fAttributes,
                    PersistentStringsMapAttribute("Attributes", "Item", "Name", "Value", false)))));
    return sInfo;
}

// The string list is created here and handed out by GetAttributes, so callers edit the item's own
// list; there is no setter to replace it.
TBaseRandomDBTemplateItem::TBaseRandomDBTemplateItem(const Ref<IInstanceData>& iInstance)
    : TBaseDBTemplateItem(iInstance)
    , fAttributes(CreateStrings())
{
}

HRESULT TBaseRandomDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseRandomDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBTemplateItem::QueryInterface(iIID, oObject);
}

void TBaseRandomDBTemplateItem::InitDefaults()
{
    TBaseDBTemplateItem::InitDefaults();
    // A new item starts in this folder, whereas the stored default of the Folder field is the
    // empty string. Keep the difference in mind when changing either.
    fFolder = QStringLiteral("unsorted");
}

void TBaseRandomDBTemplateItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    // Has to run before the loop, since the values it loads are the ones the child elements
    // override.
    TBaseDBTemplateItem::DoLoadFromXML(iNode);
    // The older form: child elements win over the attributes, the last one over earlier.
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    // With the attribute Folder="a" and the children Folder "b" and Folder "c", fFolder ends as
    // "c". Children with other names, such as "Attributes", are passed over.
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        const QString name = child->GetNodeName();
        // The comparison is case-sensitive, so "folder" does not match. A "Type" text that is no
        // known key sets pitUnknown, even if the ItemType attribute held a valid type.
        if (name == QLatin1String("Folder"))
            fFolder = child->GetNodeText();
        else if (name == QLatin1String("Type"))
            fItemType = TEnum<TPlaylistItemType>::FromKey(child->GetNodeText(), pitUnknown);
    }
}

const TClassInfo& TRandomDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRandomDBTemplateItem, TBaseRandomDBTemplateItem>("TRandomDBTemplateItem",
            Attributes(
                ClassIDAttribute("Random"), ClassDescriptionAttribute("Random item from folder")));
    return sInfo;
}

HRESULT TRandomDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRandomDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRandomDBTemplateItem::QueryInterface(iIID, oObject);
}

const TClassInfo& TRandomFillDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRandomFillDBTemplateItem, TBaseRandomDBTemplateItem>(
            "TRandomFillDBTemplateItem",
            Attributes(ClassIDAttribute("RandomFill"),
                ClassDescriptionAttribute("Fill with random items")));
    return sInfo;
}

HRESULT TRandomFillDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRandomFillDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRandomDBTemplateItem::QueryInterface(iIID, oObject);
}

void TRandomFillDBTemplateItem::InitDefaults()
{
    TBaseRandomDBTemplateItem::InitDefaults();
    // Set after the inherited defaults, so that they cannot undo it.
    fInfinite = true;
}
