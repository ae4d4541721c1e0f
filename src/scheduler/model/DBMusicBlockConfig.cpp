/*
 * Describes a music block's settings for storage and creates its entries. The class description
 * ties the source and mode fields to their stored names and defaults, while the base list class
 * does the list handling. For the entries, the two overrides at the end replace the choice of
 * class by name with one fixed class.
 */
#include "scheduler/model/DBMusicBlockConfig.h"

#include "scheduler/model/DBMusicBlockConfigItem.h"

#include "core/PersistentAttributes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBMusicSource>()
{
    // The names and captions are matched by position, so both lists must keep the same order and
    // length.
    static const TEnumTypeInfo kInfo {
        "TDBMusicSource",
        "ms",
        { "msInternal", "msExternal", "msHybrid" },
        { "Internal scheduler (use Folder Selection)",
            "External scheduler (import from file or external source)",
            "Hybrid (try import first, fallback to internal scheduler)" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TDBMusicBlockMode>()
{
    static const TEnumTypeInfo kInfo {
        "TDBMusicBlockMode",
        "mbm",
        { "mbmRandom", "mbmExact", "mbmExactRepeat", "mbmOrderRandom", "mbmOrderRandomRepeat" },
        { "Randomly pick from the list of folders/items", "Use exact order",
            "Use exact order, repeat if necessary", "Maintain order, allow random selection",
            "Maintain order, allow random selection, repeat if necessary" },
        {},
    };
    return kInfo;
}

const TClassInfo& TDBMusicBlockConfig::ClassInfo()
{
    using T = TDBMusicBlockConfig;
    // The stored defaults are written without the enum prefix. "Internal" and "ExactRepeat" name
    // the same values as the initialisers of fSource and fMode, and the two places must be changed
    // together.
    static const TClassInfo sInfo = TClassInfo::Of<T, TSerializableList>("TDBMusicBlockConfig",
        Attributes(PersistentXMLNodeNameAttribute("BlockConfig"),
            PersistencyUseClassNameAttribute(false),
            SerializableListGUIDsAttribute(IDBMusicBlockConfig::IID, IDBMusicBlockConfigItem::IID),
            PersistentFields(Field(&T::fSource, PersistentXMLAttributeAttribute(),
                                 PersistentEnumAttribute("Source", "Internal")),
                Field(&T::fMode, PersistentXMLAttributeAttribute(),
                    PersistentEnumAttribute("Mode", "ExactRepeat")))));
    return sInfo;
}

TDBMusicBlockConfig::TDBMusicBlockConfig(const Ref<IInstanceData>& iInstance)
    : TSerializableList(iInstance, false)
{
}

HRESULT TDBMusicBlockConfig::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The block's own interface is tried first, and other requests fall through to the list class.
    if (QueryInterfaceOf<IDBMusicBlockConfig>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<IDBMusicBlockConfigItem> TDBMusicBlockConfig::GetItem(std::int32_t iIndex)
{
    return Supports<IDBMusicBlockConfigItem>(GetSerializableListItem(iIndex));
}

Ref<ISerializable> TDBMusicBlockConfig::CreateItemFromClassName(
    const QList<Ref<IFactoryClass>>&, const QString&)
{
    // Both arguments are ignored, and the new entry gets the same instance data as this block.
    return Ref<ISerializable>(
        static_cast<IDBMusicBlockConfigItem*>(NewObject<TDBMusicBlockConfigItem>(fInstance)));
}

QString TDBMusicBlockConfig::GetClassNameFromXML(const Ref<ISXMLNode>&)
{
    // The node is not read; the fixed name equals the XML node name that the entry class declares.
    return QStringLiteral("BlockConfigItem");
}
