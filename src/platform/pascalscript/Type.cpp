/*
 * Creates types and answers the questions asked about them: how they read in a message, which
 * family they belong to and whether two of them match. Matching is structural for arrays, sets,
 * subranges and signatures, with SameType and SameSignature calling each other for procedural
 * types. Error types pass most of these tests, so that one mistake does not set off a chain of
 * further messages.
 */
#include "platform/pascalscript/Type.h"

namespace pascalscript {

// Counts parameters without a default wherever they stand: (a, b, c = 1) gives 2.
size_t TSignature::RequiredCount() const
{
    size_t count = 0;
    for (const auto& param : Params)
        if (!param.HasDefault)
            ++count;
    return count;
}

TType* TTypeTable::New(TTypeKind iKind, std::string iName)
{
    // Each type has its own allocation, so the pointer handed out stays valid while the table
    // grows. It is writable so that the caller can fill in the rest, and it dies with the table.
    fTypes.push_back(std::make_unique<TType>());
    TType* type = fTypes.back().get();
    type->Kind = iKind;
    type->Name = std::move(iName);
    return type;
}

std::string TypeName(const TType* iType)
{
    if (!iType)
        return "untyped";
    // A name ends the recursion; types written in place are spelled out through their elements, as
    // in "set of 1..10". Bounds print as ordinals, so 'a'..'z' reads 97..122.
    if (!iType->Name.empty())
        return iType->Name;
    switch (iType->Kind) {
    case TTypeKind::Error:
        return "<error>";
    case TTypeKind::Subrange:
        return std::to_string(iType->Low) + ".." + std::to_string(iType->High);
    case TTypeKind::Set:
        return "set of " + TypeName(iType->Element);
    case TTypeKind::StaticArray:
        return "array[" + std::to_string(iType->Low) + ".." + std::to_string(iType->High) + "] of "
            + TypeName(iType->Element);
    case TTypeKind::DynamicArray:
    case TTypeKind::OpenArray:
        return "array of " + TypeName(iType->Element);
    case TTypeKind::ArrayOfConst:
        return "array of const";
    case TTypeKind::Record:
        return "record";
    case TTypeKind::Enumeration:
        return "enumeration";
    case TTypeKind::Procedural:
        return iType->Signature && iType->Signature->Result ? "function" : "procedure";
    case TTypeKind::Nil:
        return "nil";
    case TTypeKind::Interface:
        return "interface";
    default:
        return "type";
    }
}

bool IsOrdinal(const TType* iType)
{
    iType = BaseType(iType);
    if (!iType)
        return false;
    switch (iType->Kind) {
    case TTypeKind::Boolean:
    case TTypeKind::Integer:
    case TTypeKind::Char:
    case TTypeKind::Enumeration:
    case TTypeKind::Error:
        return true;
    default:
        return false;
    }
}

bool IsInteger(const TType* iType)
{
    iType = BaseType(iType);
    return iType && (iType->Kind == TTypeKind::Integer || iType->Kind == TTypeKind::Error);
}

bool IsNumeric(const TType* iType)
{
    return IsInteger(iType) || IsFloat(iType);
}
bool IsError(const TType* iType)
{
    return iType && iType->Kind == TTypeKind::Error;
}

std::int64_t OrdinalLow(const TType* iType)
{
    // Takes the type's own bounds without going to the base type: 1..10 gives 1, not the lowest
    // Integer. Null gives 0.
    return iType ? iType->Low : 0;
}
std::int64_t OrdinalHigh(const TType* iType)
{
    return iType ? iType->High : 0;
}

bool SameType(const TType* iA, const TType* iB)
{
    // Also makes two nulls equal, which lets the results of two procedures and two untyped
    // parameters match.
    if (iA == iB)
        return true;
    if (!iA || !iB)
        return false;
    if (iA->Kind == TTypeKind::Error || iB->Kind == TTypeKind::Error)
        return true;
    if (iA->Kind != iB->Kind)
        return false;
    switch (iA->Kind) {
    case TTypeKind::Boolean:
    case TTypeKind::Variant:
        return true;
    case TTypeKind::Integer:
    case TTypeKind::Char:
    case TTypeKind::Float:
    case TTypeKind::String:
        // The name has to agree as well, since Currency and Double are both floats of size 8.
        return iA->Size == iB->Size && iA->Signed == iB->Signed && iA->Name == iB->Name;
    case TTypeKind::Set:
    case TTypeKind::DynamicArray:
    case TTypeKind::OpenArray:
        return SameType(iA->Element, iB->Element);
    case TTypeKind::StaticArray:
        return iA->Low == iB->Low && iA->High == iB->High && SameType(iA->Element, iB->Element);
    case TTypeKind::Subrange:
        return iA->Low == iB->Low && iA->High == iB->High && SameType(iA->Base, iB->Base);
    case TTypeKind::Procedural:
        // Both signatures are dereferenced, so a procedural type needs its signature before it is
        // compared.
        return SameSignature(*iA->Signature, *iB->Signature);
    default:
        // Records, enumerations, interfaces and classes match by identity alone, which was tested
        // at the top.
        return false;
    }
}

bool InheritsFrom(const TType* iFrom, const TType* iTo)
{
    for (; iFrom; iFrom = iFrom->Parent)
        if (iFrom == iTo)
            return true;
    return false;
}

bool SameSignature(const TSignature& iA, const TSignature& iB)
{
    if (iA.Params.size() != iB.Params.size() || !SameType(iA.Result, iB.Result))
        return false;
    // The sizes are known to be equal here, so one index serves both lists. Parameter names and
    // defaults play no part.
    for (size_t i = 0; i < iA.Params.size(); ++i)
        if (iA.Params[i].Mode != iB.Params[i].Mode
            || !SameType(iA.Params[i].Type, iB.Params[i].Type))
            return false;
    return true;
}

int FirstSlot(const TType* iInterface)
{
    // Sums the ancestors' method lists on every call, so a method added to a parent moves the
    // slots of its descendants. With a parent of 2 methods above an IUnknown listing 3, the result
    // is 5.
    int slot = 0;
    for (const TType* parent = iInterface->Parent; parent; parent = parent->Parent)
        slot += static_cast<int>(parent->Methods.size());
    return slot;
}

} // namespace pascalscript
