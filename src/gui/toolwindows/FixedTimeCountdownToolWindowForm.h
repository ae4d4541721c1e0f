#pragma once

// TFixedTimeCountdownToolWindowForm (class ID FixedTimeCountdown, "Countdown to next fixed time"):
// the whole seconds left to the earliest next fixed time of the engine's playlists,
// "----" when no playlist has one (hidden then with AutoHide). Main thread.

#include "gui/toolwindows/BaseTimeToolWindowForm.h"

class TFixedTimeCountdownToolWindowForm : public TBaseTimeToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TFixedTimeCountdownToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    QString GetTimeText() override;
};
