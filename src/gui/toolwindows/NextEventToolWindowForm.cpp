/*
 * Shows when the next event of the engine's event list is due, using the timed refresh of its base
 * class. The constructor sets the formats and runs a first update; GetTimeText then works out the
 * text afresh at each call and tells the base whether there is anything to show.
 */
#include "gui/toolwindows/NextEventToolWindowForm.h"

#include "gui/toolwindows/Countdowns.h"

#include "app/EventListIntf.h"

const TToolWindowFormClass& TNextEventToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("NextEvent");
        c.Description = QStringLiteral("Time of next event");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTimeToolWindowForm::Class();
        c.OwnCapabilities = { twcAutoHide };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TNextEventToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TNextEventToolWindowForm::TNextEventToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTimeToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    SetTextFormat(QStringLiteral("%s"));
    SetTimeFormat(QStringLiteral("tt"));
    timUpdateTimer();
}

QString TNextEventToolWindowForm::GetTimeText()
{
    // The engine's EventList accessor may be unset, so it is tested before the call; a null list
    // is passed on in that case.
    const std::optional<TDateTime> next
        = NextEventTime(Engine().EventList ? Engine().EventList() : Ref<IEventList>());
    // An absent engine shows the dashes even if a time was found. They bypass the text format, so
    // text placed around the time does not appear with them.
    if (!Engine().Present() || !next) {
        UpdateVisibility(true);
        return QStringLiteral("----");
    }
    UpdateVisibility(false);
    return FormatWithText(TextFormat(), FormatDateTime(QStringLiteral("ttt"), *next));
}
