#pragma once

// The descriptor of a class: its name, its parent's descriptor and its attributes in
// declaration order, plus the class operations that the class factory calls without an
// object (make the class config, construct, initialize the class, make a factory adapter).
//
// Every class that takes part declares `static const TClassInfo& ClassInfo();` and defines
// it beside the class with one line:
//
//   const TClassInfo& TTrack::ClassInfo()
//   {
//       static const TClassInfo sInfo = TClassInfo::Of<TTrack, TUpdateObject>(
//           "TTrack", Attributes(ClassIDAttribute("Track"), ClassPriorityAttribute(5)));
//       return sInfo;
//   }
//
// `Of` takes the class operations from the static members of that name that T declares or
// inherits (GetClassConfigClass, InitializeClass, CreateAdapter, ConstructorOf<T>), so a
// class overrides one by declaring its own. Descriptors are built once, on first use, and
// live until the program ends; they are compared by address.

#include "core/Interface.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

class TCustomAttribute;
class TClassConfig;
class IFactoryClass;
class IInstanceData;

using TAttributeList = std::vector<std::shared_ptr<const TCustomAttribute>>;

// The attributes of a class, in the order written.
template <class... A> TAttributeList Attributes(A... iAttributes)
{
    return TAttributeList { std::make_shared<const A>(std::move(iAttributes))... };
}

class TClassInfo {
public:
    // Makes the class config of a class ("the config class" of that class).
    using TConfigClass = TClassConfig* (*)(const TClassInfo& iClass);
    // Makes an object of the class; it carries no reference yet.
    using TConstructor = IInterface* (*)(const Ref<IInstanceData>& iInstance);
    using TInitializeClass
        = void (*)(const TClassInfo& iClass, const Ref<IInstanceData>& iInstance);
    using TCreateAdapter = Ref<IFactoryClass> (*)(const TClassInfo& iClass);

    struct TOperations {
        TConfigClass ConfigClass = nullptr;
        TConstructor Construct = nullptr;
        TInitializeClass InitializeClass = nullptr;
        TCreateAdapter CreateAdapter = nullptr;
    };

    TClassInfo(const char* iName, const TClassInfo* iParent, TAttributeList iAttributes,
        const std::type_info& iType, TOperations iOperations)
        : fName(QString::fromUtf8(iName))
        , fParent(iParent)
        , fAttributes(std::move(iAttributes))
        , fType(&iType)
        , fOperations(iOperations)
    {
    }
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    // The descriptor of T, child of Parent (void for a root class).
    template <class T, class Parent>
    static TClassInfo Of(const char* iName, TAttributeList iAttributes = {});

    const QString& Name() const { return fName; }
    const TClassInfo* Parent() const { return fParent; }
    const TAttributeList& Attributes() const { return fAttributes; }
    // The C++ type the descriptor was made for.
    const std::type_info& Type() const { return *fType; }
    const TOperations& Operations() const { return fOperations; }

    // True for this class and every descendant of it.
    bool InheritsFrom(const TClassInfo& iAncestor) const
    {
        for (const TClassInfo* c = this; c; c = c->fParent)
            if (c == &iAncestor)
                return true;
        return false;
    }

private:
    QString fName;
    const TClassInfo* fParent;
    TAttributeList fAttributes;
    const std::type_info* fType;
    TOperations fOperations;
};

template <class T, class Parent>
TClassInfo TClassInfo::Of(const char* iName, TAttributeList iAttributes)
{
    const TClassInfo* parent = nullptr;
    if constexpr (!std::is_void_v<Parent>) {
        static_assert(std::is_base_of_v<Parent, T>, "the parent must be a base class");
        parent = &Parent::ClassInfo();
    }
    TOperations ops;
    if constexpr (requires { T::GetClassConfigClass(); })
        ops.ConfigClass = T::GetClassConfigClass();
    if constexpr (requires { T::template ConstructorOf<T>(); })
        ops.Construct = T::template ConstructorOf<T>();
    if constexpr (requires { &T::InitializeClass; })
        ops.InitializeClass = &T::InitializeClass;
    if constexpr (requires { &T::CreateAdapter; })
        ops.CreateAdapter = &T::CreateAdapter;
    return TClassInfo(iName, parent, std::move(iAttributes), typeid(T), ops);
}

using TAttributeProc = std::function<void(const TCustomAttribute& iAttribute)>;

// Calls iProc for each attribute of the class, then of its parent, up to the root class.
void ForEachClassAttribute(const TClassInfo& iClass, const TAttributeProc& iProc);
// The same walk from the root class down to the class itself.
void ForEachClassAttributeRootFirst(const TClassInfo& iClass, const TAttributeProc& iProc);

// The nearest attribute of kind A in the class's ancestry (most derived first), or nullptr.
template <class A> const A* FindClassAttribute(const TClassInfo& iClass)
{
    for (const TClassInfo* c = &iClass; c; c = c->Parent())
        for (const auto& a : c->Attributes())
            if (auto found = dynamic_cast<const A*>(a.get()))
                return found;
    return nullptr;
}
