/*
 * Registers the skin editor's helper window with the instance's class factory when the module's
 * classes are initialized, and supplies the class information and interface lookup that identify
 * the module.
 */
#include "gui/playout/LayoutSkinModule.h"

#include "gui/playout/SkinEditorHelperWindowForm.h"

#include "app/ModuleAttributes.h"

#include "core/ClassAttributes.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"

const TClassInfo& TLayoutSkinModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TLayoutSkinModule, TModule>("TLayoutSkinModule",
        Attributes(
            ClassIDAttribute("LayoutSkin"), ClassDescriptionAttribute("Layout and skin support")));
    return sInfo;
}

TLayoutSkinModule::TLayoutSkinModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

HRESULT TLayoutSkinModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The module's own interface is tried first; any other ID falls through to TModule.
    if (QueryInterfaceOf<ILayoutSkinModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

void TLayoutSkinModule::InitializeClasses()
{
    TModule::InitializeClasses();
    // With no factory on the instance, the registration is skipped without an error.
    if (const Ref<IFactory> factory = InstanceFactory(fInstance))
        factory->RegisterClass(kHelperWindowKind,
            Ref<IFactoryClass>(
                CreateHelperFormAdapter(TSkinEditorHelperWindowForm::HelperClass()).get()),
            0);
}
