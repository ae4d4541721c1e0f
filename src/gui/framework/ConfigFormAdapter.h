#pragma once

// TConfigFormAdapter: a configuration form class as the class factory files it under the
// kind IConfigFormAdapter; each operation goes to the class's own. GetConfigFormAdapter
// picks an object's form among the registered classes. The class description must outlive
// the adapter (a static descriptor). Main thread only.

#include "gui/framework/BaseConfigForm.h"
#include "gui/framework/FormClassAdapter.h"

class TConfigFormAdapter : public TFormClassAdapter, public virtual IConfigFormAdapter {
public:
    explicit TConfigFormAdapter(const TConfigFormClass& iClass);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IInstanceFormAdapter: a form with no object.
    TBaseInstanceForm* CreateForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance) override;
    // IConfigFormAdapter
    std::int32_t SupportsObject(const Ref<IInterface>& iObject) override;
    bool PreConfigureObject(const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject,
        TEditContext iContext) override;
    bool ConfigureObject(const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject,
        TEditContext iContext) override;
    TBaseConfigForm* CreateEmbeddedConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        TEditContext iContext, const Ref<IInterface>& iObject) override;

private:
    const TConfigFormClass& fFormClass;
    TBaseConfigFormClassConfig fConfig;
};

// The first registered form class with the highest score above 0 for the object; none
// when no class scores.
Ref<IConfigFormAdapter> GetConfigFormAdapter(
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject);
