#include "gui/framework/EventSchedulerWindow.h"

#include "gui/framework/BaseInstanceForm.h"

#include "app/EventListIntf.h"

#include "core/Exception.h"

#include <memory>

bool ShowEventSchedulerModal(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IEventList>& iEventList)
{
    if (!iEventList)
        return false;
    QString id;
    std::unique_ptr<TBaseInstanceForm> form(
        CreateFormOfKind(IEventSchedulerWindow::IID, iOwner, iInstance, &id));
    if (!form)
        return false;
    auto* window = dynamic_cast<IEventSchedulerWindow*>(form.get());
    if (!window)
        throw Exception(QStringLiteral("%1 is no event scheduler").arg(id));
    window->SetEventList(iEventList);
    window->ShowModal();
    return true;
}
