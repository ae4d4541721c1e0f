#pragma once
// The types of the script language as the checker knows them. Types are owned by a
// TTypeTable (the host's declarations have one, each compiled script another) and are
// referred to by pointer; they do not change once a declaration is complete, except
// that a host may extend an interface's method list while it registers its bindings.

#include "platform/pascalscript/Ast.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pascalscript {

enum class TTypeKind : std::uint8_t {
    Error, // the type of an expression that had an error: compatible with everything
    Boolean,
    Integer, // Size 1, 2, 4 or 8, Signed
    Char, // Size 1 (AnsiChar) or 2 (WideChar)
    Float, // Size 4, 8 or 10 (Extended); Currency is a Float of Size 8 named Currency
    String, // Size 1 for byte strings (AnsiString), 2 for Unicode strings
    Variant,
    Enumeration, // Members
    Subrange, // Base, Low..High
    Set, // Element
    StaticArray, // Index (an ordinal type), Low..High, Element
    DynamicArray, // Element
    OpenArray, // Element: a parameter "array of T"
    ArrayOfConst,
    Record, // Fields
    Interface, // Parent, Guid, Methods
    Class, // Parent, Methods, Properties
    Procedural, // Signature
    Nil,
};

struct TType;

struct TParam {
    std::string Name;
    TParamMode Mode = TParamMode::Value;
    const TType* Type = nullptr; // null for an untyped var or const parameter
    bool HasDefault = false;
};

struct TSignature {
    std::vector<TParam> Params;
    const TType* Result = nullptr; // null for a procedure
    bool IsConstructor = false;
    size_t RequiredCount() const;
};

struct TField {
    std::string Name;
    std::string Key;
    const TType* Type = nullptr;
};

// A method of an interface or a host class. A method whose declaration named an unknown
// type keeps its slot but has no name, so no script can call it.
struct TMethod {
    std::string Name;
    std::string Key;
    std::shared_ptr<const TSignature> Signature;
    bool Callable = true;
};

struct TProperty {
    std::string Name;
    std::string Key;
    const TType* Type = nullptr;
    bool ReadOnly = true;
    const TType* IndexType = nullptr; // an indexed property: Strings[Index: Integer]
    bool Default = false; // obj[i] stands for obj.Property[i]
};

struct TType {
    TTypeKind Kind = TTypeKind::Error;
    std::string Name; // empty for a type written in place ("array of integer")
    int Size = 0;
    bool Signed = true;
    std::int64_t Low = 0;
    std::int64_t High = 0;
    const TType* Base = nullptr; // the ordinal type a subrange or enumeration value belongs to
    const TType* Element = nullptr;
    const TType* Index = nullptr;
    std::vector<std::string> Members;
    std::vector<TField> Fields;
    const TType* Parent = nullptr;
    std::string Guid;
    std::vector<TMethod> Methods;
    std::vector<TProperty> Properties;
    std::shared_ptr<const TSignature> Signature;
    bool OfObject = false;
};

class TTypeTable {
public:
    TType* New(TTypeKind iKind, std::string iName = {});

private:
    std::deque<std::unique_ptr<TType>> fTypes;
};

// How a type is shown in messages.
std::string TypeName(const TType* iType);

// The ordinal type a subrange stands for (Integer for 1..10, Char for 'a'..'z'); the
// type itself for every other type.
inline const TType* BaseType(const TType* iType)
{
    while (iType && iType->Kind == TTypeKind::Subrange)
        iType = iType->Base;
    return iType;
}
bool IsOrdinal(const TType* iType);
bool IsInteger(const TType* iType);
inline bool IsFloat(const TType* iType)
{
    return iType && iType->Kind == TTypeKind::Float;
}
bool IsNumeric(const TType* iType);
inline bool IsString(const TType* iType)
{
    return iType && iType->Kind == TTypeKind::String;
}
inline bool IsChar(const TType* iType)
{
    iType = BaseType(iType);
    return iType && iType->Kind == TTypeKind::Char;
}
inline bool IsBoolean(const TType* iType)
{
    iType = BaseType(iType);
    return iType && iType->Kind == TTypeKind::Boolean;
}
bool IsError(const TType* iType);
// Smallest and largest value of an ordinal type.
std::int64_t OrdinalLow(const TType* iType);
std::int64_t OrdinalHigh(const TType* iType);

// The two types are one type for var parameters and typed values: the same type, or the
// same shape written twice ("array of integer" in two declarations).
bool SameType(const TType* iA, const TType* iB);
// iFrom is iTo or one of its descendants (interfaces and classes).
bool InheritsFrom(const TType* iFrom, const TType* iTo);
// Two signatures take the same parameters and give the same result.
bool SameSignature(const TSignature& iA, const TSignature& iB);

// The first method of an interface's own list, counting the three slots of IUnknown and
// every method of its ancestors.
int FirstSlot(const TType* iInterface);

} // namespace pascalscript
