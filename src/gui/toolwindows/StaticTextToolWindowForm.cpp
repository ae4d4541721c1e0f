#include "gui/toolwindows/StaticTextToolWindowForm.h"

#include "gui/toolwindows/FaceCommand.h"
#include "gui/toolwindows/TextPanel.h"

#include "app/RemoteControllerIntf.h"

#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"

const TToolWindowFormClass& TStaticTextToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("StaticText");
        c.Description = QStringLiteral("Static Text");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTextToolWindowForm::Class();
        c.OwnCapabilities = { twcExecuteCommand };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TStaticTextToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TStaticTextToolWindowForm::TStaticTextToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTextToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    TextPanel()->SetText(QString());
    TextPanel()->OnClick = [this] { pnlMainClick(); };
}

void TStaticTextToolWindowForm::SetText(const QString& iText)
{
    fText = iText;
    TextPanel()->SetText(iText);
}

void TStaticTextToolWindowForm::pnlMainClick()
{
    if (fClickCommand.isEmpty())
        return;
    if (const Ref<IRemoteController> remote
        = Instance() ? Instance()->GetRemoteController() : Ref<IRemoteController>())
        remote->ExecuteCommand(fClickCommand);
}

QString TStaticTextToolWindowForm::GetCaption()
{
    return QStringLiteral("%1 (%2)").arg(TBaseToolWindowForm::GetCaption(), TextPanel()->Text());
}

Ref<IConfigValues> TStaticTextToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseTextToolWindowForm::GetConfig();
    values->WriteString(QStringLiteral("Text"), fText);
    if (!fClickCommand.isEmpty())
        values->WriteString(QStringLiteral("ClickCommand"), fClickCommand);
    return values;
}

void TStaticTextToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseTextToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    SetText(iValues->ReadString(QStringLiteral("Text"), fText));
    fClickCommand = iValues->ReadString(QStringLiteral("ClickCommand"), fClickCommand);
}

void TStaticTextToolWindowForm::DoExecuteCommand(const QString& iCommand)
{
    TTextPanel* panel = TextPanel();
    const TFaceCommand face = TFaceCommand::Parse(iCommand);
    switch (face.Kind) {
    case TFaceCommand::fcText:
        panel->SetText(face.Text);
        break;
    case TFaceCommand::fcBackgroundColor:
        panel->SetColors(face.Color, panel->FontColor());
        break;
    case TFaceCommand::fcFontColor:
        panel->SetColors(panel->BackgroundColor(), face.Color);
        break;
    default:
        if (QFont font = panel->font(); face.ApplyToFont(font))
            panel->SetTextFont(font);
        break;
    }
}
