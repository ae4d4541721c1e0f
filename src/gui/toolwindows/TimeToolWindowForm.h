#pragma once

// TTimeToolWindowForm (class ID Time, "Date or time"): the clock, the instance's time of
// day in the system's long time form unless a format is set. A double click opens the
// instance's time adjustment where the run mode offers one. Main thread only.

#include "gui/toolwindows/BaseTimeToolWindowForm.h"

class TTimeToolWindowForm : public TBaseTimeToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TTimeToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    // "Date or time (hh:nn:ss)".
    QString GetCaption() override;
    TDateTime GetTimeValue() override;

    // Where the run mode offers the "Adjust Internal Time" dialog.
    // A double click on the time; unset: the "Adjust Internal Time" dialog.
    std::function<void()> OnAdjustTime;
};
