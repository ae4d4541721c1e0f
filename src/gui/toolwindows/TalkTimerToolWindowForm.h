#pragma once

// TTalkTimerToolWindowForm (class ID TalkTimer, "Talk timer"): a stopwatch, started and
// stopped by a click or the remote commands START, STOP, START/STOP and reset by RESET
// (remote ID "TALKTIMER" by default). Empty until first started or reset. Main thread.

#include "gui/toolwindows/BaseTimeToolWindowForm.h"
#include "gui/toolwindows/TalkTimer.h"

class TTalkTimerToolWindowForm : public TBaseTimeToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TTalkTimerToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    const TTalkTimer& Stopwatch() const { return fTimer; }
    void DoExecuteCommand(const QString& iCommand) override;
    // Only while running: the time since the start.
    void timUpdateTimer() override;

private:
    void pnlMainClick();

    TTalkTimer fTimer;
};
