/*
 * Registers an adapter for the user configuration form's class under the adapter interface's IID,
 * where the factory finds it.
 */
#include "gui/dbserver/DBServerFormClasses.h"

#include "gui/dbserver/DBServerUserConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterDBServerFormClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(new TConfigFormAdapter(TDBServerUserConfigForm::Class())), 0);
}
