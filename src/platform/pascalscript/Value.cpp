/*
 * Gives script values their copy and start-up behaviour and encodes single characters. Clone and
 * DefaultValue both recurse through records and static arrays, building fresh storage at each
 * level, so that no two variables share it by accident.
 */
#include "platform/pascalscript/Value.h"

#include "platform/pascalscript/Type.h"

namespace pascalscript {

TValue TValue::Clone() const
{
    // A reference yields a copy of the value it points at, not another reference.
    if (Kind == TKind::Ref)
        return Ref->Clone();
    if ((Kind == TKind::Record || Kind == TKind::StaticArray) && Items) {
        TValue copy = *this;
        // The plain copy still shares its items with the original; without a new list, the pushes
        // below would land in the original.
        copy.Items = std::make_shared<TValues>();
        copy.Items->reserve(Items->size());
        for (const auto& item : *Items)
            copy.Items->push_back(item.Clone());
        return copy;
    }
    if (Kind == TKind::Set && Set) {
        TValue copy = *this;
        copy.Set = std::make_shared<std::bitset<256>>(*Set);
        return copy;
    }
    // Other kinds get a plain copy; a dynamic array's elements are not cloned.
    return *this;
}

TValue DefaultValue(const TType* iType)
{
    // A subrange starts like its base type, so its Low is not applied: 5..10 does not start at 5.
    const TType* type = BaseType(iType);
    TValue value;
    if (!type)
        return value;
    switch (type->Kind) {
    case TTypeKind::Boolean:
    case TTypeKind::Integer:
    case TTypeKind::Char:
    case TTypeKind::Enumeration:
    case TTypeKind::Subrange:
        value.Kind = TValue::TKind::Int;
        break;
    case TTypeKind::Float:
        value.Kind = TValue::TKind::Float;
        break;
    case TTypeKind::String:
        value.Kind = TValue::TKind::String;
        break;
    case TTypeKind::Set:
        value.Kind = TValue::TKind::Set;
        value.Set = std::make_shared<std::bitset<256>>();
        break;
    case TTypeKind::StaticArray: {
        value.Kind = TValue::TKind::StaticArray;
        value.Items = std::make_shared<TValues>();
        // Both bounds are included, so 1..3 makes 3 items, with Low at position 0. The guard below
        // keeps a negative count from turning into a huge size_t.
        std::int64_t count = type->High - type->Low + 1;
        value.Items->reserve(static_cast<size_t>(count > 0 ? count : 0));
        for (std::int64_t i = 0; i < count; ++i)
            value.Items->push_back(DefaultValue(type->Element));
        break;
    }
    case TTypeKind::DynamicArray:
    case TTypeKind::OpenArray:
    case TTypeKind::ArrayOfConst:
        value.Kind = TValue::TKind::DynamicArray;
        break;
    case TTypeKind::Record:
        value.Kind = TValue::TKind::Record;
        value.Items = std::make_shared<TValues>();
        // Items follow the order of Fields, so both share one index.
        for (const auto& field : type->Fields)
            value.Items->push_back(DefaultValue(field.Type));
        break;
    default:
        break;
    }
    return value;
}

// Encodes a code point as one to four UTF-8 bytes, the first marking the length and the rest
// carrying 6 bits each. 0x20AC gives E2 82 AC, and 0 gives a one-byte text, not an empty one.
std::string CodePointText(std::int64_t iCode)
{
    auto c = static_cast<std::uint32_t>(iCode);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace pascalscript
