#pragma once

// TLEDClockToolWindowForm (class ID LEDClock, "LED Clock"): a screen object holding one
// LED clock that fills its main panel. Keys after the base window's: "DotColor" and
// "BackgroundColor" (colour texts; empty or absent keeps the colour). Preferred height
// 150 pixels. Main thread only.

#include "gui/framework/BaseToolWindowForm.h"

class TLEDClock;

class TLEDClockToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TLEDClockToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    TLEDClock* LEDClock() const { return fLEDClock; }
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    int GetPreferredHeight() override { return 150; }

private:
    TLEDClock* fLEDClock = nullptr;
};
