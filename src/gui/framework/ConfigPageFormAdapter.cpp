#include "gui/framework/ConfigPageFormAdapter.h"

TConfigPageFormAdapter::TConfigPageFormAdapter(const TConfigPageClass& iClass)
    : TFormClassAdapter(iClass.Form)
    , fPageClass(iClass)
    , fConfig(TBaseConfigPageFormClassConfig::Of(iClass))
{
}

HRESULT TConfigPageFormAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IConfigPageAdapter, IInstanceFormAdapter, IFactoryClass>(
        this, iIID, oObject);
}

TBaseInstanceForm* TConfigPageFormAdapter::CreateForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    return CreatePage(iOwner, iInstance, false);
}

TBaseConfigPageForm* TConfigPageFormAdapter::CreatePage(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime)
{
    TBaseConfigPageForm* page = fPageClass.Create(iOwner, iInstance, iRuntime);
    page->TranslateTexts();
    return page;
}
