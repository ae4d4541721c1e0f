#include "gui/framework/MixEditorWindow.h"

#include "gui/framework/BaseInstanceForm.h"

#include "core/Exception.h"

#include <memory>

bool ShowMixEditorModal(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint, bool iSetCustomized)
{
    if (!iItems)
        return false;
    QString id;
    std::unique_ptr<TBaseInstanceForm> form(
        CreateFormOfKind(IMixEditorWindow::IID, iOwner, iInstance, &id));
    if (!form)
        return false;
    auto* window = dynamic_cast<IMixEditorWindow*>(form.get());
    if (!window)
        throw Exception(QStringLiteral("%1 is no mix editor").arg(id));
    window->SetMixCustomizedFlag(iSetCustomized);
    window->SetMixPlaylist(iItems);
    if (iZoomToFirstMixPoint)
        window->ZoomMixToFirstMixPoint();
    return window->ShowMixModal();
}
