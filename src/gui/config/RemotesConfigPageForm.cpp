#include "gui/config/RemotesConfigPageForm.h"

#include "app/RemoteControllerIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

const TConfigPageClass& TRemotesConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TRemotesConfigPageForm");
        c.Form.Description = QStringLiteral("Remote Control");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Remote Control");
        c.RuntimePage = true;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TRemotesConfigPageForm>(iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TRemotesConfigPageForm::TRemotesConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TConfigObjectListConfigPageForm(iOwner, iRuntime, iInstance, &Class(),
        Ref<IConfigObjectList>(
            iInstance ? iInstance->GetRemoteController() : Ref<IRemoteController>()))
{
    setWindowTitle(_("Remote Control"));
}

void TRemotesConfigPageForm::SaveSettings()
{
    TConfigObjectListConfigPageForm::SaveSettings();
    WriteListConfig(QStringLiteral("remote"), QStringLiteral("Remote"));
}
