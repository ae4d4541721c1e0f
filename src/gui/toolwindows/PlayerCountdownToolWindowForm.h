#pragma once

// TPlayerCountdownToolWindowForm (class ID PlayerCountdown, "Player countdown"): a time of
// the items the active players play (TPlayerCountdown), hidden with AutoHide while it has
// nothing to show. Keys after the time keys: "CountdownType" (a type's key; absent or
// unknown keeps it) and one on/off key per option (absent is off). The ramp separator is
// read once, at creation, from "gui", "General", "RampSeparator". Main thread.

#include "gui/toolwindows/BaseTimeToolWindowForm.h"
#include "gui/toolwindows/PlayerCountdown.h"

class TPlayerCountdownToolWindowForm : public TBaseTimeToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TPlayerCountdownToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    TPlayerCountdownType CountdownType() const { return fCountdown.Type; }
    void SetCountdownType(TPlayerCountdownType iValue) { fCountdown.Type = iValue; }
    TPlayerCountdownOptions CountdownOptions() const { return fCountdown.Options; }
    void SetCountdownOptions(TPlayerCountdownOptions iValue) { fCountdown.Options = iValue; }

    // "Player countdown (Remaining time)".
    QString GetCaption() override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    QString GetTimeText() override;

private:
    TPlayerCountdown fCountdown;
};
