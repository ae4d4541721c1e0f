#pragma once

// TSilenceDetectorDSPPluginConfigForm: the dialog of the silence detector: the threshold
// (dBFS) and the duration (seconds) of the detection, and the two action lists, run when
// the signal falls silent and when it comes back. The lists are edited as copies and
// taken over on OK; Cancel leaves the plugin's lists as they were. Main thread only.

#include "gui/config/audio/BaseBassDSPPluginConfigForm.h"

class IActionList;
class QGroupBox;
class QSpinBox;
class TEditActionListForm;

class TSilenceDetectorDSPPluginConfigForm : public TBaseBassDSPPluginConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TSilenceDetectorDSPPluginConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TSilenceDetectorDSPPluginConfigForm() override;

    QGroupBox* gbDetection;
    QSpinBox* udThreshold;
    QSpinBox* udDuration;
    QGroupBox* gbSilenceActions;
    QGroupBox* gbRecoveryActions;
    TEditActionListForm* fSilenceActionsForm;
    TEditActionListForm* fRecoveryActionsForm;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    Ref<IActionList> fSilenceActions;
    Ref<IActionList> fRecoveryActions;
};
