#pragma once

// The interfaces of a binding as one table each: name, parent, GUID and methods in slot
// order, every method with its declaration text and, where scripts may call it, the
// native call. The same table registers the interface with the script compiler and
// dispatches the script's calls by slot, so the two cannot disagree.
//
// A native object reaches a script as a TScriptHostObject over the table of the interface
// it is handed out as. A cast in the script asks the native object for the target
// interface and, where a table of that interface is registered, goes on with that table,
// so the slots of the target interface reach their own methods.
//
// Bind<&IFoo::Method>(declaration) makes the native call from the method's own signature:
// strings, numbers, booleans, enumerations, sets, Variants and interface references
// convert both ways, and non-const reference parameters are var and out arguments.

#include "scripting/ScriptImport.h"
#include "scripting/intf/ScriptValues.h"

#include "core/EnumSet.h"
#include "core/Exception.h"
#include "core/Interface.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include <array>
#include <bitset>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The first slot after IUnknown's three.
constexpr int kFirstScriptSlot = 3;

// What the registry knows of a table: how to make a script value of a native object as
// its interface. Tables register themselves when they register with a compiler.
class TScriptTableBase {
public:
    virtual ~TScriptTableBase() = default;
    virtual const char* Name() const = 0;
    // The object as this table's interface; nil when it does not offer it.
    virtual pascalscript::TValue Wrap(IInterface* iObject) const = 0;
    // One entry per slot from kFirstScriptSlot: its declaration, and whether scripts may
    // call it natively.
    virtual const std::vector<std::string>& Declarations() const = 0;
    virtual std::vector<bool> Callable() const = 0;
};

namespace scripttables {

void Add(const std::string& iGuid, const TScriptTableBase* iTable);
const TScriptTableBase* Find(const std::string& iGuid);
// Every registered table, in registration order.
std::vector<const TScriptTableBase*> All();
// The script value of the object as the interface of that GUID; raises when no binding
// declares the interface.
pascalscript::TValue Value(const TGUID& iIID, const char* iName, IInterface* iObject);
// "{...}" upper case, as the compiler keeps GUIDs.
std::string GuidText(const TGUID& iGuid);

} // namespace scripttables

// What every host object of the bindings offers beside its slots: the program object
// behind it, when it is one, so that script arguments reach native calls.
class TScriptHost : public pascalscript::THostObject {
public:
    virtual IInterface* NativeInterface() const { return nullptr; }
};

// The program object of an interface argument, as T; null for nil or another object.
template <class T> Ref<T> ScriptNative(const pascalscript::TValue& iValue)
{
    const pascalscript::TValue& v = iValue.Deref();
    auto* host = dynamic_cast<const TScriptHost*>(v.Host.get());
    return host ? Supports<T>(host->NativeInterface()) : Ref<T>();
}

// Conversions of one native type to and from script values.
template <class T, class = void> struct TScriptConv;

template <> struct TScriptConv<QString> {
    static QString From(const pascalscript::TValue& v) { return scriptvalues::Text(v); }
    static pascalscript::TValue To(const QString& v) { return scriptvalues::Of(v); }
};
template <> struct TScriptConv<bool> {
    static bool From(const pascalscript::TValue& v) { return scriptvalues::Bool(v); }
    static pascalscript::TValue To(bool v) { return scriptvalues::Of(v); }
};
template <class T>
struct TScriptConv<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static T From(const pascalscript::TValue& v) { return static_cast<T>(scriptvalues::Int(v)); }
    static pascalscript::TValue To(T v)
    {
        return pascalscript::TValue::OfInt(static_cast<std::int64_t>(v));
    }
};
template <class T> struct TScriptConv<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static T From(const pascalscript::TValue& v) { return static_cast<T>(scriptvalues::Float(v)); }
    static pascalscript::TValue To(T v) { return scriptvalues::Of(static_cast<double>(v)); }
};
template <class T> struct TScriptConv<T, std::enable_if_t<std::is_enum_v<T>>> {
    static T From(const pascalscript::TValue& v) { return static_cast<T>(scriptvalues::Int(v)); }
    static pascalscript::TValue To(T v)
    {
        return pascalscript::TValue::OfInt(static_cast<std::int64_t>(v));
    }
};
template <class E> struct TScriptConv<TSet<E>> {
    static TSet<E> From(const pascalscript::TValue& iValue)
    {
        const pascalscript::TValue& v = iValue.Deref();
        std::uint32_t bits = 0;
        if (v.Set)
            for (unsigned i = 0; i < 32; ++i)
                if (v.Set->test(i))
                    bits |= std::uint32_t(1) << i;
        return TSet<E>::FromBits(bits);
    }
    static pascalscript::TValue To(TSet<E> iValue)
    {
        pascalscript::TValue v;
        v.Kind = pascalscript::TValue::TKind::Set;
        v.Set = std::make_shared<std::bitset<256>>();
        for (unsigned i = 0; i < 32; ++i)
            if (iValue.Bits() & (std::uint32_t(1) << i))
                v.Set->set(i);
        return v;
    }
};
// A character by its code point.
template <> struct TScriptConv<QChar> {
    static QChar From(const pascalscript::TValue& v)
    {
        const pascalscript::TValue& d = v.Deref();
        if (d.Kind == pascalscript::TValue::TKind::String) {
            const QString text = QString::fromStdString(d.Str);
            return text.isEmpty() ? QChar() : text.at(0);
        }
        return QChar(static_cast<char16_t>(d.Int));
    }
    static pascalscript::TValue To(QChar v) { return pascalscript::TValue::OfInt(v.unicode()); }
};
// Sets of byte (TSetOfByte).
template <> struct TScriptConv<std::bitset<256>> {
    static std::bitset<256> From(const pascalscript::TValue& iValue)
    {
        const pascalscript::TValue& v = iValue.Deref();
        return v.Set ? *v.Set : std::bitset<256>();
    }
    static pascalscript::TValue To(const std::bitset<256>& iValue)
    {
        pascalscript::TValue v;
        v.Kind = pascalscript::TValue::TKind::Set;
        v.Set = std::make_shared<std::bitset<256>>(iValue);
        return v;
    }
};
// TBytes: a dynamic array of byte.
template <> struct TScriptConv<QByteArray> {
    static QByteArray From(const pascalscript::TValue& v);
    static pascalscript::TValue To(const QByteArray& v);
};
template <> struct TScriptConv<QVariant> {
    static QVariant From(const pascalscript::TValue& v) { return scriptvalues::Variant(v); }
    static pascalscript::TValue To(const QVariant& v) { return scriptvalues::OfVariant(v); }
};
// TGUID travels as its registry form, as StringToGUID gives it.
template <> struct TScriptConv<TGUID> {
    static TGUID From(const pascalscript::TValue& v);
    static pascalscript::TValue To(const TGUID& v);
};
// Dynamic arrays of strings.
template <> struct TScriptConv<QStringList> {
    static QStringList From(const pascalscript::TValue& v);
    static pascalscript::TValue To(const QStringList& v);
};
template <class I> struct TScriptConv<Ref<I>, std::enable_if_t<std::is_base_of_v<IInterface, I>>> {
    static Ref<I> From(const pascalscript::TValue& v) { return ScriptNative<I>(v); }
    static pascalscript::TValue To(const Ref<I>& v)
    {
        if constexpr (std::is_same_v<I, IInterface>)
            return scripttables::Value(IInterface::IID, "IUnknown", v.get());
        else
            return scripttables::Value(I::IID, "", static_cast<IInterface*>(v.get()));
    }
};

namespace scriptbind {

pascalscript::TValue Aggregate(pascalscript::TValue::TKind iKind, pascalscript::TValues iItems);
// Raises when the declaration's parameters are not as many as the native method's, or it
// is a function where the native method returns nothing.
void CheckShape(const std::string& iDeclaration, std::size_t iArity, bool iFunction);
// Field or element i; an empty value past the end.
const pascalscript::TValue& Item(const pascalscript::TValue& iValue, std::size_t i);

} // namespace scriptbind

// Dynamic arrays and static arrays of any convertible element.
template <class T> struct TScriptConv<std::vector<T>> {
    static std::vector<T> From(const pascalscript::TValue& iValue)
    {
        std::vector<T> result;
        const pascalscript::TValue& v = iValue.Deref();
        if (v.Items)
            for (const auto& item : *v.Items)
                result.push_back(TScriptConv<T>::From(item));
        return result;
    }
    static pascalscript::TValue To(const std::vector<T>& iValue)
    {
        pascalscript::TValues items;
        items.reserve(iValue.size());
        for (const auto& item : iValue)
            items.push_back(TScriptConv<T>::To(item));
        return scriptbind::Aggregate(pascalscript::TValue::TKind::DynamicArray, std::move(items));
    }
};
template <class T> struct TScriptConv<QList<T>> {
    static QList<T> From(const pascalscript::TValue& iValue)
    {
        QList<T> result;
        const pascalscript::TValue& v = iValue.Deref();
        if (v.Items)
            for (const auto& item : *v.Items)
                result.append(TScriptConv<T>::From(item));
        return result;
    }
    static pascalscript::TValue To(const QList<T>& iValue)
    {
        pascalscript::TValues items;
        items.reserve(static_cast<std::size_t>(iValue.size()));
        for (const auto& item : iValue)
            items.push_back(TScriptConv<T>::To(item));
        return scriptbind::Aggregate(pascalscript::TValue::TKind::DynamicArray, std::move(items));
    }
};
template <class T, std::size_t N> struct TScriptConv<std::array<T, N>> {
    static std::array<T, N> From(const pascalscript::TValue& iValue)
    {
        std::array<T, N> result {};
        for (std::size_t i = 0; i < N; ++i)
            result[i] = TScriptConv<T>::From(scriptbind::Item(iValue, i));
        return result;
    }
    static pascalscript::TValue To(const std::array<T, N>& iValue)
    {
        pascalscript::TValues items;
        items.reserve(N);
        for (const auto& item : iValue)
            items.push_back(TScriptConv<T>::To(item));
        return scriptbind::Aggregate(pascalscript::TValue::TKind::StaticArray, std::move(items));
    }
};
// A record whose script fields are the given members, in order:
// struct TScriptConv<TCellPoint> : TScriptRecord<TCellPoint, &TCellPoint::X, &TCellPoint::Y> { };
template <class R, auto... Fields> struct TScriptRecord {
    static R From(const pascalscript::TValue& iValue)
    {
        R record {};
        std::size_t i = 0;
        ((record.*Fields = TScriptConv<std::remove_cvref_t<decltype(record.*Fields)>>::From(
              scriptbind::Item(iValue, i++))),
            ...);
        return record;
    }
    static pascalscript::TValue To(const R& iRecord)
    {
        return scriptbind::Aggregate(pascalscript::TValue::TKind::Record,
            { TScriptConv<std::remove_cvref_t<decltype(iRecord.*Fields)>>::To(
                iRecord.*Fields)... });
    }
};

// An interface the native method returns as a plain pointer (an object it owns).
template <class I> struct TScriptConv<I*, std::enable_if_t<std::is_base_of_v<IInterface, I>>> {
    static pascalscript::TValue To(I* v)
    {
        return scripttables::Value(I::IID, "", static_cast<IInterface*>(v));
    }
};

namespace scriptbind {

// One argument of a native call, converted from its script value; a non-const reference
// parameter is written back to the script's var or out argument after the call.
template <class A> struct TArg {
    using V = std::remove_cvref_t<A>;
    static constexpr bool kOut
        = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    V fValue;
    explicit TArg(const pascalscript::TValue& iValue)
        : fValue(TScriptConv<V>::From(iValue))
    {
    }
    A Get()
    {
        if constexpr (std::is_lvalue_reference_v<A>)
            return fValue;
        else
            return static_cast<A>(std::move(fValue));
    }
    void StoreBack(pascalscript::TValue& ioArg) const
    {
        if constexpr (kOut)
            scriptvalues::Store(ioArg, TScriptConv<V>::To(fValue));
    }
};
// A raw interface pointer parameter: the object stays alive in the script's argument.
template <class I> struct TArg<I*> {
    Ref<I> fValue;
    explicit TArg(const pascalscript::TValue& iValue)
        : fValue(ScriptNative<I>(iValue))
    {
    }
    I* Get() { return fValue.get(); }
    void StoreBack(pascalscript::TValue&) const { }
};

template <class M> struct TMember;
template <class C, class R, class... A> struct TMember<R (C::*)(A...)> {
    using TClass = C;
    template <auto Method, class T, std::size_t... I>
    static pascalscript::TValue Call(
        T& iSelf, pascalscript::TValues& ioArgs, std::index_sequence<I...>)
    {
        if (ioArgs.size() < sizeof...(A))
            throw Exception(QStringLiteral("Too few arguments"));
        std::tuple<TArg<A>...> args { TArg<A>(ioArgs[I])... };
        C& self = iSelf;
        if constexpr (std::is_void_v<R>) {
            (self.*Method)(std::get<I>(args).Get()...);
            (std::get<I>(args).StoreBack(ioArgs[I]), ...);
            return pascalscript::TValue();
        } else {
            pascalscript::TValue result = TScriptConv<std::remove_cvref_t<R>>::To(
                (self.*Method)(std::get<I>(args).Get()...));
            (std::get<I>(args).StoreBack(ioArgs[I]), ...);
            return result;
        }
    }
    static constexpr std::size_t kArity = sizeof...(A);
    static constexpr bool kFunction = !std::is_void_v<R>;
};
template <class C, class R, class... A>
struct TMember<R (C::*)(A...) const> : TMember<R (C::*)(A...)> {
};

} // namespace scriptbind

// The declaration of a slot whose method the program does not offer: the slot keeps its
// place under no name, so that no script compiles a call into it.
inline std::string NoNativeMethod(const char* iName)
{
    return std::string("Procedure ") + iName + "( iNoNativeMethod : TNoNativeMethod)";
}

// An interface registered by name and GUID only, its slots those of NoNativeMethod: one
// that no object of the program offers, so that scripts still compile against its name and
// GUID and a cast to it only tests support.
struct TByName {
    const char* Name;
    const char* Parent;
    const char* Guid;
    std::vector<const char*> Methods;
};

namespace scripttables {

// Registers the entry of that name among the given ones.
void RegisterByName(
    TScriptRegistrar& ioRegistrar, const TByName* iBegin, const TByName* iEnd, const char* iName);
// The interfaces registered so far by name only, in registration order.
std::vector<std::string> NamesOnly();

} // namespace scripttables

template <class T> class TScriptSlotTable : public TScriptTableBase {
public:
    using TCall = std::function<pascalscript::TValue(T& iSelf, pascalscript::TValues& ioArgs)>;

    TScriptSlotTable(const char* iName, const char* iParent, const char* iGuid)
        : fName(iName)
        , fParent(iParent)
        , fGuid(scripttables::GuidText(TGUID::FromString(iGuid)))
    {
        fGuids.push_back(fGuid);
    }
    TScriptSlotTable(const char* iName, const char* iParent, const TGUID& iGuid)
        : fName(iName)
        , fParent(iParent)
        , fGuid(scripttables::GuidText(iGuid))
    {
        fGuids.push_back(fGuid);
    }

    // Takes over the slots of the parent's table; call before Method.
    template <class Base> TScriptSlotTable& Inherit(const TScriptSlotTable<Base>& iParent)
    {
        for (const auto& call : iParent.Calls())
            fCalls.push_back(call ? Upcast<Base>(call, iParent.Name()) : TCall());
        fInherited.insert(
            fInherited.end(), iParent.Declarations().begin(), iParent.Declarations().end());
        fGuids.insert(fGuids.end(), iParent.Guids().begin(), iParent.Guids().end());
        return *this;
    }
    // The next slot: its declaration and, unless scripts cannot call it, its native call.
    TScriptSlotTable& Method(std::string iDeclaration, TCall iCall)
    {
        fOwn.push_back(iDeclaration);
        fInherited.push_back(std::move(iDeclaration));
        fCalls.push_back(std::move(iCall));
        return *this;
    }
    // The next slot, calling the native method of that signature.
    template <auto Member> TScriptSlotTable& Bind(std::string iDeclaration)
    {
        using TTraits = scriptbind::TMember<decltype(Member)>;
        scriptbind::CheckShape(iDeclaration, TTraits::kArity, TTraits::kFunction);
        return Method(std::move(iDeclaration), [](T& iSelf, pascalscript::TValues& ioArgs) {
            return TTraits::template Call<Member>(
                iSelf, ioArgs, std::make_index_sequence<TTraits::kArity>());
        });
    }
    // The next slot, calling the method of a richer interface of the program that the
    // object is asked for at the call (the scripts' interface names fewer natively).
    template <class Other, auto Member> TScriptSlotTable& BindVia(std::string iDeclaration)
    {
        using TTraits = scriptbind::TMember<decltype(Member)>;
        scriptbind::CheckShape(iDeclaration, TTraits::kArity, TTraits::kFunction);
        const char* name = fName;
        return Method(std::move(iDeclaration), [name](T& iSelf, pascalscript::TValues& ioArgs) {
            Ref<Other> other = Supports<Other>(static_cast<IInterface*>(&iSelf));
            if (!other)
                throw Exception(QStringLiteral("This %1 does not offer the method")
                                    .arg(QString::fromUtf8(name)));
            return TTraits::template Call<Member>(
                *other, ioArgs, std::make_index_sequence<TTraits::kArity>());
        });
    }
    // The next slot, calling the method of the program class behind the interface (the
    // common base of the objects that offer it); objects of other classes refuse the call.
    template <class Class, auto Member> TScriptSlotTable& BindClass(std::string iDeclaration)
    {
        using TTraits = scriptbind::TMember<decltype(Member)>;
        scriptbind::CheckShape(iDeclaration, TTraits::kArity, TTraits::kFunction);
        const char* name = fName;
        return Method(std::move(iDeclaration), [name](T& iSelf, pascalscript::TValues& ioArgs) {
            auto* object = dynamic_cast<Class*>(&iSelf);
            if (!object)
                throw Exception(QStringLiteral("This %1 does not offer the method")
                                    .arg(QString::fromUtf8(name)));
            return TTraits::template Call<Member>(
                *object, ioArgs, std::make_index_sequence<TTraits::kArity>());
        });
    }
    // The next slot of a parent that another binding registers (the system list
    // interface): dispatched here, registered there.
    template <auto Member> TScriptSlotTable& BindInherited(std::string iDeclaration)
    {
        Bind<Member>(std::move(iDeclaration));
        fOwn.pop_back();
        return *this;
    }
    // A slot that scripts cannot call: a placeholder, or a declaration naming a type that
    // no binding declares.
    TScriptSlotTable& Uncallable(std::string iDeclaration)
    {
        return Method(std::move(iDeclaration), nullptr);
    }

    // A slot whose method the program does not offer (NoNativeMethod).
    TScriptSlotTable& Missing(const char* iName) { return Method(NoNativeMethod(iName), nullptr); }

    // The full registration: the interface with its parent, then its own methods.
    void Register(TScriptRegistrar& ioRegistrar) const
    {
        pascalscript::TType* type = ioRegistrar.Interface(fParent, fGuid.c_str(), fName);
        for (const auto& declaration : fOwn)
            ioRegistrar.Method(type, declaration);
        scripttables::Add(fGuid, this);
    }
    void Forward(TScriptRegistrar& ioRegistrar) const
    {
        ioRegistrar.Interface("IUNKNOWN", fGuid.c_str(), fName);
    }

    const char* Name() const override { return fName; }
    const char* Parent() const { return fParent; }
    const std::string& Guid() const { return fGuid; }
    const std::vector<TCall>& Calls() const { return fCalls; }
    const std::vector<std::string>& Guids() const { return fGuids; }
    const std::vector<std::string>& Declarations() const override { return fInherited; }
    std::vector<bool> Callable() const override
    {
        std::vector<bool> result;
        for (const auto& call : fCalls)
            result.push_back(static_cast<bool>(call));
        return result;
    }
    pascalscript::TValue Wrap(IInterface* iObject) const override;

private:
    // The parent's call on this interface's object. Where the program's interface does not
    // derive from the parent the scripts know, the object is asked for the parent.
    template <class Base>
    static TCall Upcast(
        std::function<pascalscript::TValue(Base&, pascalscript::TValues&)> iCall, const char* iBase)
    {
        if constexpr (std::is_base_of_v<Base, T>)
            return [iCall](T& iSelf, pascalscript::TValues& ioArgs) {
                return iCall(static_cast<Base&>(iSelf), ioArgs);
            };
        else
            return [iCall, iBase](T& iSelf, pascalscript::TValues& ioArgs) {
                Ref<Base> base = Supports<Base>(static_cast<IInterface*>(&iSelf));
                if (!base)
                    throw Exception(QStringLiteral("The object does not offer %1")
                                        .arg(QString::fromUtf8(iBase)));
                return iCall(*base, ioArgs);
            };
    }

    const char* fName;
    const char* fParent;
    std::string fGuid;
    std::vector<std::string> fOwn; // this interface's own declarations
    std::vector<std::string> fInherited; // every slot's, the ancestors' first
    std::vector<TCall> fCalls; // from slot kFirstScriptSlot, the ancestors' first
    std::vector<std::string> fGuids; // this interface's and its ancestors'
};

// Ptr is how the object is held: Ref<T> or std::shared_ptr<T>.
template <class T, class Ptr> class TScriptHostObject : public TScriptHost {
public:
    TScriptHostObject(Ptr iNative, const TScriptSlotTable<T>& iTable)
        : fNative(std::move(iNative))
        , fTable(iTable)
    {
    }

    pascalscript::TValue Invoke(int iSlot, pascalscript::TValues& ioArgs) override
    {
        const auto index = static_cast<size_t>(iSlot - kFirstScriptSlot);
        if (iSlot < kFirstScriptSlot || index >= fTable.Calls().size() || !fTable.Calls()[index])
            throw Exception(QStringLiteral("Method %1 of %2 cannot be called from scripts")
                                .arg(iSlot)
                                .arg(QString::fromUtf8(fTable.Name())));
        return fTable.Calls()[index](*fNative, ioArgs);
    }
    bool Supports(const std::string& iGuid) const override
    {
        for (const auto& guid : fTable.Guids())
            if (guid == iGuid)
                return true;
        // Another interface of the object: the one its binding's table finds.
        if constexpr (std::is_base_of_v<IInterface, T>) {
            const TScriptTableBase* table = scripttables::Find(iGuid);
            return table && table->Wrap(static_cast<IInterface*>(fNative.get())).Host;
        } else {
            return false;
        }
    }
    std::shared_ptr<pascalscript::THostObject> CastTo(const std::string& iGuid) const override
    {
        if constexpr (std::is_base_of_v<IInterface, T>) {
            if (iGuid == fTable.Guid())
                return nullptr;
            const TScriptTableBase* table = scripttables::Find(iGuid);
            if (!table)
                return nullptr;
            return table->Wrap(static_cast<IInterface*>(fNative.get())).Host;
        } else {
            return nullptr;
        }
    }
    IInterface* NativeInterface() const override
    {
        if constexpr (std::is_base_of_v<IInterface, T>)
            return fNative.get();
        else
            return nullptr;
    }
    const Ptr& Native() const { return fNative; }

private:
    Ptr fNative;
    const TScriptSlotTable<T>& fTable;
};

// A script value for the object, nil for none.
template <class T, class Ptr>
pascalscript::TValue ScriptHostValue(Ptr iNative, const TScriptSlotTable<T>& iTable)
{
    if (!iNative)
        return pascalscript::TValue();
    return pascalscript::TValue::OfHost(
        std::make_shared<TScriptHostObject<T, Ptr>>(std::move(iNative), iTable));
}

template <class T> pascalscript::TValue TScriptSlotTable<T>::Wrap(IInterface* iObject) const
{
    if constexpr (std::is_base_of_v<IInterface, T>)
        return ScriptHostValue(Supports<T>(iObject), *this);
    else
        return pascalscript::TValue();
}
