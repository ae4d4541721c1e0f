#pragma once

// TOnAirStatusToolWindowForm (class ID OnAirStatus, "On Air Status"): the lamp of the
// instance's ON AIR mode, "ON AIR" or "OFF AIR" (key prefixes "OnAir" and "OffAir"). It
// shows the mode at once and follows "INSTANCE_ONAIRCHANGE" through its queue. Main
// thread only.

#include "gui/toolwindows/BaseStatusToolWindowForm.h"

class TOnAirStatusToolWindowForm : public TBaseStatusToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TOnAirStatusToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
    ~TOnAirStatusToolWindowForm() override;

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    Ref<IObservable> fObserved;
};
