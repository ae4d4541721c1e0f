#pragma once

// TLEDClockToolWindowConfigForm: the dialog of an LED clock screen object. Its page
// "Appearance" (before "Advanced") shows a live clock as the preview with the dot and the
// background colour, each with its swatch and "Select..."; OK or Apply gives both to the
// screen object's clock, which repaints at once. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"

class TLEDClock;

class TLEDClockToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    // The screen-object classes it edits: the LED clock.
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TLEDClockToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    TLEDClock* Preview() const { return fPreview; }
    // A colour the user chose: the preview takes it at once.
    void SetPreviewDotColor(const QColor& iColor);
    void SetPreviewBackgroundColor(const QColor& iColor);

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void UpdateSwatches();
    void btnSelectDotColorClick();
    void btnSelectBackgroundColorClick();

    TLEDClock* fPreview = nullptr;
    QPushButton* shDotColor = nullptr;
    QPushButton* shBackgroundColor = nullptr;
};
