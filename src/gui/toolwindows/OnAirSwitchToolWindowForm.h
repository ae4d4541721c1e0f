#pragma once

// TOnAirSwitchToolWindowForm (class ID OnAirSwitch, "On Air Switch"): the ON AIR lamp
// that also switches the mode: a click on "ON AIR" asks to leave it, a click on "OFF AIR"
// to enter it (with the confirmation the instance's options ask for); the faces change
// when the instance announces the change. Main thread only.

#include "gui/toolwindows/OnAirStatusToolWindowForm.h"

class TOnAirSwitchToolWindowForm : public TOnAirStatusToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TOnAirSwitchToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
};
