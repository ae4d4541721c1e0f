#include "gui/toolwindows/TalkTimerToolWindowForm.h"

#include "gui/toolwindows/TextPanel.h"

const TToolWindowFormClass& TTalkTimerToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("TalkTimer");
        c.Description = QStringLiteral("Talk timer");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTimeToolWindowForm::Class();
        c.OwnCapabilities = { twcExecuteCommand };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TTalkTimerToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TTalkTimerToolWindowForm::TTalkTimerToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTimeToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    SetTimeFormat(QStringLiteral("hh:n!n:ss"));
    SetRemoteID(QStringLiteral("TALKTIMER"));
    TextPanel()->OnClick = [this] { pnlMainClick(); };
    TextPanel()->SetText(QString());
}

void TTalkTimerToolWindowForm::pnlMainClick()
{
    fTimer.Click(Clock().Ticks());
    timUpdateTimer();
}

void TTalkTimerToolWindowForm::DoExecuteCommand(const QString& iCommand)
{
    fTimer.TimeFormat = TimeFormat();
    fTimer.TextFormat = TextFormat();
    fTimer.Execute(iCommand, Clock().Ticks());
    TextPanel()->SetText(fTimer.Caption());
}

void TTalkTimerToolWindowForm::timUpdateTimer()
{
    fTimer.TimeFormat = TimeFormat();
    fTimer.TextFormat = TextFormat();
    fTimer.Refresh(Clock().Ticks());
    TextPanel()->SetText(fTimer.Caption());
}
