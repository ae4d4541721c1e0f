/*
 * Narrows the database choice of its base form by overriding a single test and adds no controls.
 */
#include "gui/config/BaseDBActionConfigForm.h"

#include "scheduler/actions/intf/DBActionIntf.h"

#include "app/DBConnectionIntf.h"

const TConfigFormClass& TBaseDBActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseDBActionConfigForm>(
        "TBaseDBActionConfigForm", TDatabaseActionConfigForm::Class(), { IDBAction::IID });
    return sClass;
}

// A descendant passes its own class record; without one, this form's record is used.
TBaseDBActionConfigForm::TBaseDBActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TDatabaseActionConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
}

// Accepts a database if it offers IDBConnection, whatever its concrete type.
bool TBaseDBActionConfigForm::AcceptsDatabase(const Ref<IDatabase>& iDatabase)
{
    return Supports<IDBConnection>(iDatabase) != nullptr;
}
