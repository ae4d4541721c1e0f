/*
 * Shows the time left to the nearest fixed time among the engine's playlists. Each call of
 * GetTimeText reads the playlists afresh, reduces them to one target through NextFixedTime and
 * leaves the text to the base class.
 */
#include "gui/toolwindows/FixedTimeCountdownToolWindowForm.h"

#include "gui/toolwindows/Countdowns.h"

#include "app/EventListIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

const TToolWindowFormClass& TFixedTimeCountdownToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("FixedTimeCountdown");
        c.Description = QStringLiteral("Countdown to next fixed time");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTimeToolWindowForm::Class();
        c.OwnCapabilities = { twcAutoHide };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TFixedTimeCountdownToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TFixedTimeCountdownToolWindowForm::TFixedTimeCountdownToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTimeToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    SetTextFormat(QStringLiteral("- %s"));
    SetTimeFormat(QStringLiteral("nn:ss"));
    // Called last so that it finds the text and time formats in place.
    timUpdateTimer();
}

QString TFixedTimeCountdownToolWindowForm::GetTimeText()
{
    // Playlists at 0.75 (18:00) and 0.5 (12:00) give 0.5 as the target; a negative time does not
    // count.
    return TargetCountdownText(NextFixedTime(Engine().Playlists()));
}
