#pragma once

// TStereoToolDSPPluginConfigForm: the dialog of the outside sound processor's plugin. The
// tab "Settings" holds the Enabled box and the panel of the processor's own editor, which
// the library cannot embed in a window here: the panel says so, or "Error loading %s"
// with the library's path when the library is absent. The tab "Advanced" edits the preset
// loaded at the first start (a built-in one, listed by the library, or a settings file
// and which part of it) and the FM output with its buffer size; those are written to the
// plugin on OK. Main thread only.

#include "gui/config/audio/BaseBassDSPPluginConfigForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TStereoToolDSPPluginConfigForm : public TBaseBassDSPPluginConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TStereoToolDSPPluginConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    void btnPresetFilenameSelectClick();

    QLabel* pnlST;
    QWidget* tsAdvanced;
    QCheckBox* cbLoadPreset;
    QComboBox* cbeBuiltInPreset;
    QLineEdit* edPresetFilename;
    QPushButton* btnPresetFilenameSelect;
    QComboBox* cbPresetFileSettings;
    QCheckBox* cbProcessFM;
    QLineEdit* edProcessFMBufferSize;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;
};
