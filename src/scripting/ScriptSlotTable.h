#pragma once

// The interfaces of a binding as one table each: name, parent, GUID and methods in slot
// order, every method with its declaration text and, where scripts may call it, the
// native call. The same table registers the interface with the script compiler and
// dispatches the script's calls by slot, so the two cannot disagree.
//
// A native object reaches a script as a TScriptHostObject over the table of the most
// derived interface it is handed out as; a cast in the script succeeds for that interface
// and its ancestors.

#include "scripting/ScriptImport.h"
#include "scripting/ScriptValues.h"

#include "core/Exception.h"
#include "core/Interface.h"

#include <functional>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

// The first slot after IUnknown's three.
constexpr int kFirstScriptSlot = 3;

template <class T> class TScriptSlotTable {
public:
    using TCall = std::function<pascalscript::TValue(T& iSelf, pascalscript::TValues& ioArgs)>;

    TScriptSlotTable(const char* iName, const char* iParent, const char* iGuid)
        : fName(iName)
        , fParent(iParent)
        , fGuid(TGUID::FromString(iGuid).ToString().toUpper().toStdString())
    {
        fGuids.push_back(fGuid);
    }
    TScriptSlotTable(const char* iName, const char* iParent, const TGUID& iGuid)
        : fName(iName)
        , fParent(iParent)
        , fGuid(iGuid.ToString().toUpper().toStdString())
    {
        fGuids.push_back(fGuid);
    }

    // Takes over the slots of the parent's table; call before Method.
    template <class Base> TScriptSlotTable& Inherit(const TScriptSlotTable<Base>& iParent)
    {
        for (const auto& call : iParent.Calls())
            fCalls.push_back(call ? TCall([call](T& iSelf, pascalscript::TValues& ioArgs) {
                return call(static_cast<Base&>(iSelf), ioArgs);
            })
                                  : TCall());
        fGuids.insert(fGuids.end(), iParent.Guids().begin(), iParent.Guids().end());
        return *this;
    }
    // The next slot: its declaration and, unless scripts cannot call it, its native call.
    TScriptSlotTable& Method(std::string iDeclaration, TCall iCall)
    {
        fDeclarations.push_back(std::move(iDeclaration));
        fCalls.push_back(std::move(iCall));
        return *this;
    }

    // The full registration: the interface with its parent, then its own methods.
    void Register(TScriptRegistrar& ioRegistrar) const
    {
        pascalscript::TType* type = ioRegistrar.Interface(fParent, fGuid.c_str(), fName);
        for (const auto& declaration : fDeclarations)
            ioRegistrar.Method(type, declaration);
    }
    void Forward(TScriptRegistrar& ioRegistrar) const
    {
        ioRegistrar.Interface("IUNKNOWN", fGuid.c_str(), fName);
    }

    const char* Name() const { return fName; }
    const std::vector<TCall>& Calls() const { return fCalls; }
    const std::vector<std::string>& Guids() const { return fGuids; }

private:
    const char* fName;
    const char* fParent;
    std::string fGuid;
    std::vector<std::string> fDeclarations;
    std::vector<TCall> fCalls; // from slot kFirstScriptSlot, the ancestors' first
    std::vector<std::string> fGuids; // this interface's and its ancestors'
};

// What every host object of the bindings offers beside its slots: the program object
// behind it, when it is one, so that script arguments reach native calls.
class TScriptHost : public pascalscript::THostObject {
public:
    virtual IInterface* NativeInterface() const { return nullptr; }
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
        return false;
    }
    IInterface* NativeInterface() const override
    {
        if constexpr (std::is_base_of_v<IInterface, T>)
            return fNative.get();
        else
            return nullptr;
    }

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

// The program object of an interface argument, as T; null for nil or another object.
template <class T> Ref<T> ScriptNative(const pascalscript::TValue& iValue)
{
    const pascalscript::TValue& v = iValue.Deref();
    auto* host = dynamic_cast<const TScriptHost*>(v.Host.get());
    return host ? Supports<T>(host->NativeInterface()) : Ref<T>();
}
