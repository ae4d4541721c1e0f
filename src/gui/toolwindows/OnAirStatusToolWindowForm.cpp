/*
 * Drives a two-faced lamp from the instance's on-air mode. The constructor names the two faces,
 * starts observing the instance and reads the mode for the first time. From then on HandleMessage
 * reads it again whenever a change is announced, until the destructor ends the observation.
 */
#include "gui/toolwindows/OnAirStatusToolWindowForm.h"

#include "gui/toolwindows/TextPanel.h"

#include "core/BaseMessage.h"
#include "core/InstanceDataIntf.h"
#include "core/VCLMessageQueue.h"

const TToolWindowFormClass& TOnAirStatusToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("OnAirStatus");
        c.Description = QStringLiteral("On Air Status");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseStatusToolWindowForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TOnAirStatusToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TOnAirStatusToolWindowForm::TOnAirStatusToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseStatusToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    SetPrefixes(QStringLiteral("OnAir"), QStringLiteral("OffAir"));
    OnPanel()->SetText(QStringLiteral("ON AIR"));
    OffPanel()->SetText(QStringLiteral("OFF AIR"));
    // Kept as a member so that the destructor ends the observation on the same object it was begun
    // on.
    fObserved = Supports<IObservable>(iInstance);
    // Observing starts before the first read, so a change that falls between the two still arrives
    // as a message.
    MessageQueue()->BeginObserve(fObserved);
    SetState(iInstance->GetOnAir());
}

TOnAirStatusToolWindowForm::~TOnAirStatusToolWindowForm()
{
    MessageQueue()->EndObserve(fObserved);
}

void TOnAirStatusToolWindowForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseStatusToolWindowForm::HandleMessage(iMessage);
    // The message serves as a signal and the mode comes from the instance, so after several queued
    // changes the lamp settles on the latest one.
    if (iMessage->GetMessageType() == QLatin1String("INSTANCE_ONAIRCHANGE"))
        SetState(Instance()->GetOnAir());
}
