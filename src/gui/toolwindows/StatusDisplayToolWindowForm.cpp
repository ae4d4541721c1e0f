#include "gui/toolwindows/StatusDisplayToolWindowForm.h"

#include "gui/toolwindows/TextPanel.h"

#include "core/Translate.h"

const TToolWindowFormClass& TStatusDisplayToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("StatusDisplay");
        c.Description = QStringLiteral("Status Display");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseStatusToolWindowForm::Class();
        c.OwnCapabilities = { twcExecuteCommand };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TStatusDisplayToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TStatusDisplayToolWindowForm::TStatusDisplayToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseStatusToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
}

void TStatusDisplayToolWindowForm::DoExecuteCommand(const QString& iCommand)
{
    if (iCommand == QLatin1String("ON"))
        SetState(true);
    else if (iCommand == QLatin1String("OFF"))
        SetState(false);
}

QString TStatusDisplayToolWindowForm::GetCaption()
{
    return QStringLiteral("%1 (%2)").arg(_(ToolWindowClass().Description), OnPanel()->Text());
}
