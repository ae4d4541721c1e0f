#pragma once

// TGlobalProgressBarConfigPageForm: the page "GUI\Progress Bar": the global progress
// bar's options as on/off keys of the GUI configuration's section "ProgressBar" (by
// default the ramp shown and the bar split during it). Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

class QListWidget;

class TGlobalProgressBarConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TGlobalProgressBarConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TGlobalProgressBarConfigPageForm() override;

    void SaveSettings() override;

    QListWidget* clbGlobalProgressBarOptions;
};
