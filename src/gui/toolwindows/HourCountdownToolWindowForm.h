#pragma once

// THourCountdownToolWindowForm (class ID HourCountdown, "Countdown to top of the hour"):
// the whole seconds left to the next full hour, "- nn:ss" by default. Main thread.

#include "gui/toolwindows/BaseTimeToolWindowForm.h"

class THourCountdownToolWindowForm : public TBaseTimeToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    THourCountdownToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    TDateTime GetTimeValue() override;
};
