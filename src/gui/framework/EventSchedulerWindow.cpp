#include "gui/framework/EventSchedulerWindow.h"

#include "gui/framework/BaseInstanceForm.h"

#include "app/EventListIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

#include <memory>

bool ShowEventSchedulerModal(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IEventList>& iEventList)
{
    const Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : Ref<IFactory>();
    if (!factory || !iEventList)
        return false;
    const QList<Ref<IFactoryClass>> classes = factory->GetClasses(IEventSchedulerWindow::IID);
    if (classes.isEmpty())
        return false;
    const Ref<IInstanceFormAdapter> adapter = Supports<IInstanceFormAdapter>(classes.first());
    if (!adapter)
        throw Exception(QStringLiteral("%1 is no window class").arg(classes.first()->GetClassID()));
    std::unique_ptr<TBaseInstanceForm> form(adapter->CreateForm(iOwner, iInstance));
    auto* window = dynamic_cast<IEventSchedulerWindow*>(form.get());
    if (!window)
        throw Exception(
            QStringLiteral("%1 is no event scheduler").arg(classes.first()->GetClassID()));
    window->SetEventList(iEventList);
    window->ShowModal();
    return true;
}
