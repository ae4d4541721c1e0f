#pragma once

// Feature modules as the rest of the system sees them: a module contributes classes and
// windows to the class factory, command keywords to the command vocabulary and, through
// interfaces of its own, services that callers find with Find on the module list
// (IInstanceData::GetModules). The services of a module are declared in its own unit.

#include "core/Interface.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>

class IStrings;

class IModule : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{339962FA-7E99-42B2-B7A4-DBE829116035}");

    // The module's command keywords; a new list.
    virtual Ref<IStrings> GetCommandList() = 0;
    // Registers the classes and windows the module's class attributes name.
    virtual void InitializeClasses() = 0;
    virtual void Initialize() = 0;
    // Releases the module's reference to the central instance.
    virtual void Finalize() = 0;
    virtual bool IsHidden() = 0;
};

// The loaded modules of one instance, in load order.
class IModuleList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{F2BA5A24-4545-4FAA-AA8A-652D8DD8CB7E}");

    virtual void Add(const Ref<IModule>& iModule) = 0;
    virtual std::int32_t GetCount() = 0;
    // EListError outside the list.
    virtual Ref<IModule> GetItem(std::int32_t iIndex) = 0;
    // The first module in load order that supports iGUID; none: "Module not found" when
    // iForce, else null.
    virtual Ref<IModule> Find(const TGUID& iGUID, bool iForce) = 0;
    virtual bool Contains(const TGUID& iGUID) = 0;
};
