/*
 * Builds the tables through which a serializable object's fields are found. The constructor walks
 * from the class up through its ancestors and gathers their field tables into OrderedFields; the
 * key hash, the open-addressed slot table and the enumeration defaults are then derived from that
 * vector and refer to it by pointer or index. So OrderedFields must not change once the
 * constructor has finished. Member offsets need a live object and are therefore measured later,
 * once, under a once-flag.
 */
#include "core/SerializableObjectClassConfig.h"

#include "core/EnumRoutines.h"
#include "core/Exception.h"

#include <cstring>

TSerializableObjectClassConfig::TSerializableObjectClassConfig(const TClassInfo& iClass)
    : TInstanceObjectClassConfig(iClass)
    , XMLNodeName(iClass.Name())
{
    // Going from the class to its parents puts the class's own fields first. Each field is checked
    // against all those gathered so far, so a key repeated within one table raises just as one
    // repeated in an ancestor does.
    for (const TClassInfo* c = &iClass; c; c = c->Parent())
        for (const auto& a : c->Attributes())
            if (auto table = dynamic_cast<const TPersistentFieldsAttribute*>(a.get()))
                for (const TFieldInfo& field : table->fFields) {
                    if (!field.Attribute || !field.Field)
                        throw Exception(QStringLiteral("A field of %1 has no field attribute")
                                            .arg(iClass.Name()));
                    for (const TFieldInfo& known : OrderedFields)
                        if (known.Attribute->fKey == field.Attribute->fKey)
                            throw Exception(QStringLiteral("Duplicates not allowed: field %1 of %2")
                                                .arg(field.Attribute->fKey, iClass.Name()));
                    OrderedFields.push_back(field);
                }
    Fields.reserve(static_cast<qsizetype>(OrderedFields.size()));
    // Pointers are taken only now that the vector is complete: a push_back that reallocated would
    // leave them dangling.
    for (const TFieldInfo& field : OrderedFields)
        Fields.insert(field.Attribute->fKey, &field);
    // Doubling until there are at least two slots per field: 4 fields keep 8 slots, 5 fields get
    // 16. The free slots are what ends a probe in ElementFieldOf, and the power of two lets a mask
    // replace the modulo.
    std::size_t slotCount = 8;
    while (slotCount < OrderedFields.size() * 2)
        slotCount *= 2;
    fElementSlots.assign(slotCount, -1);
    for (std::size_t i = 0; i < OrderedFields.size(); ++i) {
        const QByteArray& key = OrderedFields[i].Attribute->fKeyUtf8;
        std::size_t s = KeyHash(key.constData(), static_cast<std::size_t>(key.size()));
        while (fElementSlots[s & (slotCount - 1)] >= 0)
            ++s;
        fElementSlots[s & (slotCount - 1)] = static_cast<int>(i);
    }
    EnumDefaults.resize(OrderedFields.size());
    for (std::size_t i = 0; i < OrderedFields.size(); ++i) {
        const TFieldInfo& field = OrderedFields[i];
        const TPersistentKind kind = field.Attribute->fKind;
        if (kind != TPersistentKind::Enum && kind != TPersistentKind::EnumSet
            && kind != TPersistentKind::EnumSetList)
            continue;
        const QString& key
            = static_cast<const PersistentAttributeWithDefault<QString>&>(*field.Attribute)
                  .fDefaultValue;
        TEnumDefault& result = EnumDefaults[i];
        if (kind == TPersistentKind::Enum) {
            int ordinal = 0;
            result.Known = EnumKeyToValue(field.Field->EnumType(), key, ordinal);
            result.Value = static_cast<std::uint32_t>(ordinal);
        } else {
            result.Known = true;
            result.Value = EnumSetFromString(field.Field->EnumType(), key);
        }
    }
}

std::size_t TSerializableObjectClassConfig::KeyHash(const char* iName, std::size_t iLength)
{
    // Keys differ mostly in their length and their ends.
    if (iLength == 0)
        return 0;
    // For "Name": 4 * 131 + 78 * 31 + 101 * 7 + 109 = 3758, which is slot 6 of 8. The caller
    // applies the mask.
    return iLength * 131 + static_cast<unsigned char>(iName[0]) * 31
        + static_cast<unsigned char>(iName[iLength - 1]) * 7
        + static_cast<unsigned char>(iName[iLength / 2]);
}

int TSerializableObjectClassConfig::ElementFieldOf(const char* iName, std::size_t iLength) const
{
    const std::size_t mask = fElementSlots.size() - 1;
    // Probes the same way as the constructor's insertion, so the two must change together. Names
    // that hash alike are told apart by length and bytes.
    for (std::size_t s = KeyHash(iName, iLength);; ++s) {
        const int field = fElementSlots[s & mask];
        if (field < 0)
            return -1;
        const QByteArray& key = OrderedFields[static_cast<std::size_t>(field)].Attribute->fKeyUtf8;
        if (static_cast<std::size_t>(key.size()) == iLength
            && std::memcmp(key.constData(), iName, iLength) == 0)
            return field;
    }
}

void TSerializableObjectClassConfig::ProcessAttribute(const TCustomAttribute& iAttribute)
{
    TInstanceObjectClassConfig::ProcessAttribute(iAttribute);
    if (auto nodeName = dynamic_cast<const PersistentXMLNodeNameAttribute*>(&iAttribute))
        XMLNodeName = nodeName->fValue;
    else if (auto useClassName = dynamic_cast<const PersistencyUseClassNameAttribute*>(&iAttribute))
        UseClassName = useClassName->fValue;
}

const std::vector<std::ptrdiff_t>& TSerializableObjectClassConfig::MemberOffsets(
    TSerializableObject& iObject) const
{
    // The acquire pairs with the release store below: a thread that sees true also sees the filled
    // vector, and skips the once-flag.
    if (fOffsetsKnown.load(std::memory_order_acquire))
        return fOffsets;
    std::call_once(fOffsetsMeasured, [&] {
        std::vector<std::ptrdiff_t> offsets(OrderedFields.size(), 0);
        const char* base = reinterpret_cast<const char*>(&iObject);
        for (std::size_t i = 0; i < OrderedFields.size(); ++i)
            switch (OrderedFields[i].Attribute->fKind) {
            case TPersistentKind::Enum:
            case TPersistentKind::EnumSet:
            case TPersistentKind::EnumSetList:
            case TPersistentKind::Strings:
            case TPersistentKind::StringsMap:
            case TPersistentKind::Serializable:
                break;
            default:
                // A member at 0x1048 in an object at 0x1000 gives 72, whichever object is
                // measured.
                offsets[i]
                    = static_cast<const char*>(OrderedFields[i].Field->Address(iObject)) - base;
                break;
            }
        fOffsets = std::move(offsets);
        fOffsetsKnown.store(true, std::memory_order_release);
    });
    return fOffsets;
}
