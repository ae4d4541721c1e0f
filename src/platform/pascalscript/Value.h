#pragma once
// The values a running script works with. Ordinals (integers, booleans, characters,
// enumeration members) are held as Int, characters by their code point; texts as UTF-8
// bytes; records and static arrays as value lists copied on assignment; dynamic arrays
// as shared lists; objects and host interfaces as reference-counted pointers, so a
// script holding one keeps it alive and drops it when the last reference goes.

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pascalscript {

struct TType;
struct TSymbol;
struct TValue;
using TValues = std::vector<TValue>;

// An object a script made: an exception, a string list (TStrings, TStringList), or an
// instance of a host class. A host routine given a TStrings reads and fills Strings.
struct TScriptObject {
    const TType* Class = nullptr;
    std::string Message;
    std::vector<std::string> Strings;
    bool Sorted = false;
    bool CaseSensitive = false;
};

// An object of the host that scripts reach through an interface type. Calls arrive by
// slot, counted as the interface's method table counts them (IUnknown's three first);
// var and out arguments come as references.
class THostObject {
public:
    virtual ~THostObject() = default;
    virtual TValue Invoke(int iSlot, TValues& ioArgs) = 0;
    // The object offers the interface of that GUID ("{...}" in upper case).
    virtual bool Supports(const std::string& iGuid) const = 0;
    // After a successful cast: the object as the interface of that GUID, whose slots the
    // script calls from now on; null keeps this object (its slots serve that interface).
    virtual std::shared_ptr<THostObject> CastTo(const std::string& iGuid) const
    {
        (void)iGuid;
        return nullptr;
    }
};

struct TValue {
    enum class TKind : std::uint8_t {
        Empty, // an unassigned Variant, nil
        Int,
        Float,
        String,
        Set,
        StaticArray, // Items, copied on assignment
        DynamicArray, // Items, shared
        Record, // Items, copied on assignment
        Object,
        Host,
        Routine,
        Ref, // a var parameter: where the value lives
    };
    TKind Kind = TKind::Empty;
    std::int64_t Int = 0;
    double Float = 0;
    std::string Str;
    std::shared_ptr<TValues> Items;
    std::shared_ptr<TScriptObject> Object;
    std::shared_ptr<THostObject> Host;
    std::shared_ptr<std::bitset<256>> Set;
    const TSymbol* Routine = nullptr;
    TValue* Ref = nullptr;

    static TValue OfInt(std::int64_t iValue)
    {
        TValue v;
        v.Kind = TKind::Int;
        v.Int = iValue;
        return v;
    }
    static TValue OfFloat(double iValue)
    {
        TValue v;
        v.Kind = TKind::Float;
        v.Float = iValue;
        return v;
    }
    static TValue OfString(std::string iValue)
    {
        TValue v;
        v.Kind = TKind::String;
        v.Str = std::move(iValue);
        return v;
    }
    static TValue OfBool(bool iValue) { return OfInt(iValue ? 1 : 0); }
    static TValue OfHost(std::shared_ptr<THostObject> iObject)
    {
        TValue v;
        v.Kind = iObject ? TKind::Host : TKind::Empty;
        v.Host = std::move(iObject);
        return v;
    }

    // The value a reference leads to; the value itself otherwise.
    TValue& Deref() { return Kind == TKind::Ref ? *Ref : *this; }
    const TValue& Deref() const { return Kind == TKind::Ref ? *Ref : *this; }
    double AsFloat() const { return Kind == TKind::Float ? Float : static_cast<double>(Int); }
    // A copy that shares nothing a value type must not share: records and static arrays
    // are copied element by element, sets by content.
    TValue Clone() const;
};

// The zero value of a type: 0, '', [], nil, and records and static arrays of zeros.
TValue DefaultValue(const TType* iType);
// UTF-8 of a code point.
std::string CodePointText(std::int64_t iCode);

} // namespace pascalscript
