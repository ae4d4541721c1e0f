/*
 * Lists the outputs of the instance's logger on a configuration page. The generic list page does
 * the editing; this class only chooses the list it works on and where the list is written when
 * saved.
 */
#include "gui/config/logging/LogInterfacesConfigPageForm.h"

#include "app/LogInterfaceIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/LoggerIntf.h"
#include "core/Translate.h"

namespace {

// A free function, because the constructor needs the list before its base class exists. Without an
// instance or a logger it returns a null list.
Ref<IConfigObjectList> LoggerOutputs(const Ref<IInstanceData>& iInstance)
{
    const Ref<ILogger> logger = iInstance ? iInstance->GetLogger() : nullptr;
    return Ref<IConfigObjectList>(logger ? logger->GetLogInterfaces() : Ref<ILogInterfaceList>());
}

} // namespace

const TConfigPageClass& TLogInterfacesConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TLogInterfacesConfigPageForm");
        c.Form.Description = QStringLiteral("Logging");
        // These point at the static descriptor of the parent page, which keeps its address for the
        // whole run.
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Logging");
        c.RuntimePage = true;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TLogInterfacesConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TLogInterfacesConfigPageForm::TLogInterfacesConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TConfigObjectListConfigPageForm(
        iOwner, iRuntime, iInstance, &Class(), LoggerOutputs(iInstance))
{
    setWindowTitle(_("Logging"));
}

void TLogInterfacesConfigPageForm::SaveSettings()
{
    // The base class saves first, so that the list written next already reflects it.
    TConfigObjectListConfigPageForm::SaveSettings();
    WriteListConfig(QStringLiteral("logging"), QStringLiteral("LogInterface"));
}
