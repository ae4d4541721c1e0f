#pragma once

// TEventCountdownToolWindowForm (class ID EventCountdown, "Countdown to next event"):
// the whole seconds left to the next timed event of the engine's event list, "----"
// when none is due (hidden then with AutoHide). Main thread.

#include "gui/toolwindows/BaseTimeToolWindowForm.h"

class TEventCountdownToolWindowForm : public TBaseTimeToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TEventCountdownToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    QString GetTimeText() override;
};
