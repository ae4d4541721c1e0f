#include "gui/framework/BaseHelperWindowForm.h"

TBaseHelperWindowForm::TBaseHelperWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass)
{
    setWindowFlag(Qt::Window);
}

TBaseHelperWindowFormAdapter::TBaseHelperWindowFormAdapter(const THelperWindowClass& iClass)
    : TFormClassAdapter(iClass.Form)
    , fHelperClass(iClass)
{
}

HRESULT TBaseHelperWindowFormAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IHelperFormAdapter, IInstanceFormAdapter, IFactoryClass>(
        this, iIID, oObject);
}

TBaseInstanceForm* TBaseHelperWindowFormAdapter::CreateForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    return fBase->CreateForm(iOwner, iInstance);
}

bool TBaseHelperWindowFormAdapter::IsAvailable(const Ref<IInstanceData>& iInstance)
{
    return !fHelperClass.IsAvailable || fHelperClass.IsAvailable(iInstance);
}

Ref<IHelperFormAdapter> CreateHelperFormAdapter(const THelperWindowClass& iClass)
{
    return Ref<IHelperFormAdapter>(new TBaseHelperWindowFormAdapter(iClass));
}
