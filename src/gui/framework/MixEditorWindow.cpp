#include "gui/framework/MixEditorWindow.h"

#include "gui/framework/BaseInstanceForm.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

#include <memory>

bool ShowMixEditorModal(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint, bool iSetCustomized)
{
    const Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : Ref<IFactory>();
    if (!factory || !iItems)
        return false;
    const QList<Ref<IFactoryClass>> classes = factory->GetClasses(IMixEditorWindow::IID);
    if (classes.isEmpty())
        return false;
    const Ref<IInstanceFormAdapter> adapter = Supports<IInstanceFormAdapter>(classes.first());
    if (!adapter)
        throw Exception(QStringLiteral("%1 is no window class").arg(classes.first()->GetClassID()));
    std::unique_ptr<TBaseInstanceForm> form(adapter->CreateForm(iOwner, iInstance));
    auto* window = dynamic_cast<IMixEditorWindow*>(form.get());
    if (!window)
        throw Exception(QStringLiteral("%1 is no mix editor").arg(classes.first()->GetClassID()));
    window->SetMixCustomizedFlag(iSetCustomized);
    window->SetMixPlaylist(iItems);
    if (iZoomToFirstMixPoint)
        window->ZoomMixToFirstMixPoint();
    return window->ShowMixModal();
}
