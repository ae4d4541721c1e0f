#include "gui/database/common/BaseDBAccessForm.h"

#include "db/DBAccessIntf.h"

TBaseDBAccessForm::TBaseDBAccessForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
    : TBaseInstanceForm(iOwner, iInstance, iClass)
    , fDBAccess(iDBAccess)
{
}

TBaseDBAccessForm::~TBaseDBAccessForm() = default;
