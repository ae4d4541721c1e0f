/*
 * Finds the registered browser host class through the factory, makes its window and checks that it
 * really is a host.
 */
#include "gui/framework/BrowserHostIntf.h"

#include "gui/framework/BaseInstanceForm.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

TBaseInstanceForm* CreateBrowserHostForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    for (const Ref<IFactoryClass>& c :
        iInstance->GetFactory()->GetClasses(IInstanceFormAdapter::IID)) {
        const Ref<IInstanceFormAdapter> adapter = Supports<IInstanceFormAdapter>(c);
        // The first matching class decides: if its form is no host, the form is deleted and no
        // later class is tried.
        if (adapter && c->SupportsClassID(kBrowserHostFormClass)) {
            TBaseInstanceForm* form = adapter->CreateForm(iOwner, iInstance);
            if (AsBrowserHost(form))
                return form;
            delete form;
            return nullptr;
        }
    }
    return nullptr;
}

IBrowserHostWindow* AsBrowserHost(QWidget* iForm)
{
    return dynamic_cast<IBrowserHostWindow*>(iForm);
}
