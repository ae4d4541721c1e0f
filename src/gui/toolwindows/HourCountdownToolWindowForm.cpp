/*
 * Shows the time left to the next full hour, taken from the form's clock. It overrides
 * GetTimeValue rather than GetTimeText, because a next hour always exists and no "none" text is
 * needed; formatting stays with the base class.
 */
#include "gui/toolwindows/HourCountdownToolWindowForm.h"

#include "gui/toolwindows/Countdowns.h"

const TToolWindowFormClass& THourCountdownToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("HourCountdown");
        c.Description = QStringLiteral("Countdown to top of the hour");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTimeToolWindowForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new THourCountdownToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

THourCountdownToolWindowForm::THourCountdownToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTimeToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    SetTextFormat(QStringLiteral("- %s"));
    SetTimeFormat(QStringLiteral("nn:ss"));
    // The formats must be set before this call for it to work with them.
    timUpdateTimer();
}

TDateTime THourCountdownToolWindowForm::GetTimeValue()
{
    // At 10:15:00 this is 2700 seconds as a fraction of a day, 0.03125.
    return HourCountdownValue(Clock().Now());
}
