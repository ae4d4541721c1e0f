#include "gui/config/ScreenObjectsConfigPageForm.h"

#include "gui/framework/ToolWindowList.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

namespace {

const QString kSectionPrefix = QStringLiteral("ScreenObject");

Ref<IToolWindowList> ReadToolWindows(const Ref<IInstanceData>& iInstance)
{
    Ref<IToolWindowList> list(static_cast<IToolWindowList*>(NewObject<TToolWindowList>(iInstance)));
    if (const Ref<IConfiguration> config = iInstance->GetConfig())
        list->SetConfig(
            config->ReadMultiSectionValues(TToolWindowList::kConfigCategory, kSectionPrefix));
    return list;
}

} // namespace

const TConfigPageClass& TScreenObjectsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TScreenObjectsConfigPageForm");
        c.Form.Description = QStringLiteral("Screen Objects");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("GUI\\Screen Objects");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TScreenObjectsConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TScreenObjectsConfigPageForm::TScreenObjectsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TConfigObjectListConfigPageForm(
        iOwner, iRuntime, iInstance, &Class(), Ref<IConfigObjectList>(ReadToolWindows(iInstance)))
{
    fToolWindows = Supports<IToolWindowList>(ConfigList());
}

void TScreenObjectsConfigPageForm::SaveSettings()
{
    TConfigObjectListConfigPageForm::SaveSettings();
    const Ref<IConfiguration> config = Instance()->GetConfig();
    if (config && fToolWindows)
        config->WriteMultiSectionValues(
            TToolWindowList::kConfigCategory, kSectionPrefix, fToolWindows->GetConfig());
}
