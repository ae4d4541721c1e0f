/*
 * Shows the time left to the engine's next event by handing the result of NextEventTime to the
 * base class, which makes the text from it.
 */
#include "gui/toolwindows/EventCountdownToolWindowForm.h"

#include "gui/toolwindows/Countdowns.h"

#include "app/EventListIntf.h"

const TToolWindowFormClass& TEventCountdownToolWindowForm::Class()
{
    // Built on the first call and then shared, so its address stays valid for use as a class
    // pointer.
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("EventCountdown");
        c.Description = QStringLiteral("Countdown to next event");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTimeToolWindowForm::Class();
        c.OwnCapabilities = { twcAutoHide };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TEventCountdownToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TEventCountdownToolWindowForm::TEventCountdownToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTimeToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    SetTextFormat(QStringLiteral("- %s"));
    SetTimeFormat(QStringLiteral("nn:ss"));
    // Comes after both formats, so an update made here already uses them.
    timUpdateTimer();
}

QString TEventCountdownToolWindowForm::GetTimeText()
{
    // Calling an empty std::function throws, so a view without EventList counts as having no list.
    return TargetCountdownText(
        NextEventTime(Engine().EventList ? Engine().EventList() : Ref<IEventList>()));
}
