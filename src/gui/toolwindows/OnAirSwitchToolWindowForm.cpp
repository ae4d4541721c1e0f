/*
 * Makes the inherited on-air lamp clickable by giving both of its panels a handler that requests
 * the opposite mode through a confirmation.
 */
#include "gui/toolwindows/OnAirSwitchToolWindowForm.h"

#include "gui/toolwindows/TextPanel.h"

#include "gui/framework/GUIPrompts.h"

const TToolWindowFormClass& TOnAirSwitchToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("OnAirSwitch");
        c.Description = QStringLiteral("On Air Switch");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TOnAirStatusToolWindowForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TOnAirSwitchToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TOnAirSwitchToolWindowForm::TOnAirSwitchToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TOnAirStatusToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    // The requested mode is fixed by the panel and not toggled from the current mode: a click on
    // "ON AIR" asks for off, even if the mode has changed just before the click is handled.
    OnPanel()->OnClick = [this] { SetOnAirModeConfirmed(Instance(), false); };
    OffPanel()->OnClick = [this] { SetOnAirModeConfirmed(Instance(), true); };
}
