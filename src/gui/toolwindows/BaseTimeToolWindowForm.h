#pragma once

// TBaseTimeToolWindowForm: a text screen object that refreshes its text ten times a second
// from a time value: the value moved by Offset seconds, written with TimeFormat and placed
// into TextFormat. A format that fails shows its error's message until a tick succeeds.
// Keys after the text keys: "TimeFormat", "TextFormat" (absent keeps them), "Offset"
// (seconds; 0 when absent). The face repaints only when the text changes. Main thread.

#include "gui/toolwindows/BaseTextToolWindowForm.h"
#include "gui/toolwindows/EngineView.h"
#include "gui/widgets/ScreenClock.h"
#include "gui/toolwindows/TimeText.h"

#include <optional>

class QTimer;

class TBaseTimeToolWindowForm : public TBaseTextToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TBaseTimeToolWindowForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass);

    const QString& TimeFormat() const { return fTime.TimeFormat; }
    void SetTimeFormat(const QString& iValue) { fTime.TimeFormat = iValue; }
    const QString& TextFormat() const { return fTime.TextFormat; }
    void SetTextFormat(const QString& iValue) { fTime.TextFormat = iValue; }
    int Offset() const { return fTime.Offset; }
    void SetOffset(int iSeconds) { fTime.Offset = iSeconds; }
    const TScreenClock& Clock() const { return fClock; }
    // Takes the clock and refreshes from it at once.
    void SetClock(const TScreenClock& iClock);

    const TEngineView& Engine() const { return fEngine; }
    // The countdowns read the engine through it (the instance's engine by default).
    void SetEngine(const TEngineView& iEngine);

    // The text of the value; raises EFormatError for a text format that does not fit.
    virtual QString GetTimeText();
    virtual TDateTime GetTimeValue() { return 0; }
    // One refresh, as every tick of the timer runs it.
    virtual void timUpdateTimer();

    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;

protected:
    const TTimeText& Time() const { return fTime; }
    QTimer* UpdateTimer() const { return timUpdate; }
    // Shown when Active and, with iCanHide, not AutoHide; only a change reaches the window.
    void UpdateVisibility(bool iCanHide);
    // "----" without an engine or a target (hideable); else the whole seconds left to the
    // target in TimeFormat (plain date-time formatting, no offset) inside TextFormat.
    QString TargetCountdownText(const std::optional<TDateTime>& iTarget);

private:
    TTimeText fTime;
    TScreenClock fClock;
    TEngineView fEngine;
    QTimer* timUpdate = nullptr;
};
