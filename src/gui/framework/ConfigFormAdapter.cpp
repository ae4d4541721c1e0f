#include "core/InstanceAccess.h"
#include "gui/framework/ConfigFormAdapter.h"

#include "core/FactoryIntf.h"

TConfigFormAdapter::TConfigFormAdapter(const TConfigFormClass& iClass)
    : TFormClassAdapter(iClass.Form)
    , fFormClass(iClass)
    , fConfig(TBaseConfigFormClassConfig::Of(iClass))
{
}

HRESULT TConfigFormAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IConfigFormAdapter, IInstanceFormAdapter, IFactoryClass>(
        this, iIID, oObject);
}

TBaseInstanceForm* TConfigFormAdapter::CreateForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    TBaseConfigForm* form = fFormClass.Create(iOwner, iInstance, {}, nullptr);
    form->TranslateTexts();
    return form;
}

std::int32_t TConfigFormAdapter::SupportsObject(const Ref<IInterface>& iObject)
{
    return fConfig.SupportsObject(iObject);
}

bool TConfigFormAdapter::PreConfigureObject(
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
{
    for (const TConfigFormClass* c = &fFormClass; c; c = c->Parent)
        if (c->PreConfigure)
            return c->PreConfigure(iInstance, iObject, iContext);
    return true;
}

bool TConfigFormAdapter::ConfigureObject(
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
{
    return TBaseConfigForm::ConfigureExistingObject(fFormClass, iInstance, iObject, iContext);
}

TBaseConfigForm* TConfigFormAdapter::CreateEmbeddedConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, TEditContext iContext, const Ref<IInterface>& iObject)
{
    TBaseConfigForm* form = fFormClass.Create(iOwner, iInstance, iObject, iContext);
    form->TranslateTexts();
    form->SetEmbedded(true);
    return form;
}

Ref<IConfigFormAdapter> GetConfigFormAdapter(
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject)
{
    Ref<IFactory> factory = InstanceFactory(iInstance);
    if (!factory || !iObject)
        return {};
    Ref<IConfigFormAdapter> best;
    std::int32_t bestScore = 0;
    for (const Ref<IFactoryClass>& factoryClass : factory->GetClasses(IConfigFormAdapter::IID)) {
        Ref<IConfigFormAdapter> adapter = Supports<IConfigFormAdapter>(factoryClass);
        if (!adapter)
            continue;
        const std::int32_t score = adapter->SupportsObject(iObject);
        if (score > bestScore) {
            best = adapter;
            bestScore = score;
        }
    }
    return best;
}
