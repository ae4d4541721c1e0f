#pragma once

// TNextEventToolWindowForm (class ID NextEvent, "Time of next event"):
// the time of the next timed event of the engine's event list in the system's long time
// form, "----" when none is due (hidden then with AutoHide). Main thread.

#include "gui/toolwindows/BaseTimeToolWindowForm.h"

class TNextEventToolWindowForm : public TBaseTimeToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TNextEventToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    QString GetTimeText() override;
};
