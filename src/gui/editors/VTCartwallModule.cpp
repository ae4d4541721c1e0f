/*
 * Registers the cartwall module under its class ID and makes it discoverable by interface.
 */
#include "gui/editors/VTCartwallModule.h"

#include "app/ModuleAttributes.h"

#include "core/ClassAttributes.h"

const TClassInfo& TVTCartwallModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TVTCartwallModule, TModule>("TVTCartwallModule",
        Attributes(
            ClassIDAttribute("VTCartwall"), ClassDescriptionAttribute("Voice Tracking Cartwall")));
    return sInfo;
}

TVTCartwallModule::TVTCartwallModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

HRESULT TVTCartwallModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The module's own interface is tried first; other IDs go to the base class, so a lookup by
    // IModule-level interfaces keeps working.
    if (QueryInterfaceOf<IVTCartwallModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}
