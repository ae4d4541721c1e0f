#include "gui/framework/MixEditorWindow.h"

#include "gui/framework/BaseInstanceForm.h"

#include "core/Exception.h"

#include <memory>

TBaseInstanceForm* CreateMixEditorWindow(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    QString id;
    std::unique_ptr<TBaseInstanceForm> form(
        CreateFormOfKind(IMixEditorWindow::IID, iOwner, iInstance, &id));
    if (form && !dynamic_cast<IMixEditorWindow*>(form.get()))
        throw Exception(QStringLiteral("%1 is no mix editor").arg(id));
    return form.release();
}

bool ShowMixEditorModal(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint, bool iSetCustomized)
{
    if (!iItems)
        return false;
    std::unique_ptr<TBaseInstanceForm> form(CreateMixEditorWindow(iOwner, iInstance));
    if (!form)
        return false;
    auto* window = dynamic_cast<IMixEditorWindow*>(form.get());
    window->SetMixCustomizedFlag(iSetCustomized);
    window->SetMixPlaylist(iItems);
    if (iZoomToFirstMixPoint)
        window->ZoomMixToFirstMixPoint();
    return window->ShowMixModal();
}
